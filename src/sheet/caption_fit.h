// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

namespace zarneko {

// Whether the text, centred on a box of this width, keeps all of its ink
// inside the box when drawn on the device in this font.
bool textFits(const QFont &font, const QString &text, qreal width, const QPaintDevice *device);

// The font for a caption in a box: the font itself when the text fits, else
// the same font made just small enough that every character stays inside the
// box. Card numbers of many digits are drawn this way, on screen and paper.
QFont fittedFont(const QFont &font, const QString &text, qreal width, const QPaintDevice *device);

} // namespace zarneko
