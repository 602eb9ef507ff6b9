// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/scaled_image.h"

#include <QPainter>

namespace zarneko {

ScaledImage::ScaledImage(QWidget *parent)
    : QWidget(parent)
{
    // Expanding both ways so layouts give the widget their spare room; paintEvent fits the image
    // to whatever size results.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ScaledImage::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void ScaledImage::paintEvent(QPaintEvent *)
{
    // With no image set, nothing is painted, not even a background.
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Largest size with the image's proportions inside the widget: a 400x200 image in a 300x300
    // widget gets 300x150, centred with 75 pixels above and below.
    QRect target(QPoint(), m_image.size().scaled(size(), Qt::KeepAspectRatio));
    target.moveCenter(rect().center());
    painter.drawImage(target, m_image);
}

} // namespace zarneko
