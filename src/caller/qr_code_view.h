// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "caller/qr_code.h"

#include <QWidget>

#include <optional>

namespace zarneko {

// Shows a QR code as black squares on white, with the quiet zone of four
// modules the standard asks for, as large as whole pixels per module allow
// in the widget's square. Shows nothing without a text.
class QrCodeView : public QWidget
{
    Q_OBJECT
public:
    explicit QrCodeView(QWidget *parent = nullptr);

    // Throws ProgramError when the text cannot be encoded.
    void setText(const QString &text);
    const QString &text() const { return m_text; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    std::optional<QrCode> m_code;
};

} // namespace zarneko
