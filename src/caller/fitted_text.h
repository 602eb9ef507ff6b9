// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QWidget>

namespace zarneko {

// A text drawn as large as the widget allows, for the last number called.
class FittedText : public QWidget
{
    Q_OBJECT
public:
    explicit FittedText(QWidget *parent = nullptr);

    void setText(const QString &text);
    const QString &text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

} // namespace zarneko
