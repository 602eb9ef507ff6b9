// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QImage>
#include <QWidget>

namespace zarneko {

// An image shown as large as the widget allows, its proportions kept.
class ScaledImage : public QWidget
{
    Q_OBJECT
public:
    explicit ScaledImage(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

} // namespace zarneko
