// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "picture/picture.h"

#include <QImage>
#include <QPainter>

namespace zarneko::fuzz {

// Draws a picture once as the sheet prepares it for output: at its natural
// size, a picture pixel being 1/96 inch, into a card frame (136 x 61.4 mm)
// at 300 dots per inch, antialiased, clipped to the frame. A draw that takes
// too long here is a finding under libFuzzer's -timeout.
inline void drawAtSheetSize(const Picture &picture)
{
    constexpr double kDevicePixelsPerPicturePixel = 300.0 / 96.0;
    static QImage frame(1607, 725, QImage::Format_RGB32); // kept from input to input: no need to clear it
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(frame.rect());
    painter.scale(kDevicePixelsPerPicturePixel, kDevicePixelsPerPicturePixel);
    picture.draw(painter);
}

} // namespace zarneko::fuzz
