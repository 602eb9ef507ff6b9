// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet/caption_fit.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace zarneko {

namespace {

// Hinting makes a font's width grow unevenly with its size: a few more,
// smaller steps find a size that fits.
constexpr int kMostTries = 40;
constexpr double kStep = 0.97;

double fontSize(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}

QFont withSize(QFont font, double size)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::floor(size))));
    else
        font.setPointSizeF(std::max(0.5, size));
    return font;
}

} // namespace

bool textFits(const QFont &font, const QString &text, qreal width, const QPaintDevice *device)
{
    const QFontMetricsF metrics(font, const_cast<QPaintDevice *>(device));
    const qreal advance = metrics.horizontalAdvance(text);
    const QRectF ink = metrics.boundingRect(text);
    // Centring places the advance; the ink sits on it with its bearings.
    const qreal left = (width - advance) / 2;
    return left + std::min<qreal>(0, ink.left()) >= 0 && left + std::max(advance, ink.right()) <= width;
}

QFont fittedFont(const QFont &font, const QString &text, qreal width, const QPaintDevice *device)
{
    if (textFits(font, text, width, device))
        return font;
    const QFontMetricsF metrics(font, const_cast<QPaintDevice *>(device));
    const QRectF ink = metrics.boundingRect(text);
    const qreal needed = std::max(metrics.horizontalAdvance(text), ink.right()) - std::min<qreal>(0, ink.left());
    double size = fontSize(font) * std::min(1.0, width / std::max<qreal>(needed, 1e-6));
    QFont fitted = withSize(font, size);
    for (int i = 0; i < kMostTries && !textFits(fitted, text, width, device); ++i) {
        size *= kStep;
        fitted = withSize(font, size);
    }
    return fitted;
}

} // namespace zarneko
