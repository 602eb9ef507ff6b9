// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "picture/picture.h"

#include <QHash>
#include <QString>

namespace zarneko {

// What the operator is told, once, when a card picture is too heavy to draw
// whole: the part drawn before the work ran out is what shows and prints.
inline constexpr char kPictureCutShortMessage[]
    = "Kart resmi çizilemeyecek kadar ağır: resmin yalnızca bir kısmı gösterilir ve basılır.";

// The frame pictures as pages carry them, prepared once for every page,
// preview and print alike.
struct OutputPictures
{
    QHash<QString, Picture> pictures; // by frame name
    bool cutShort = false; // a picture could be drawn only in part
};

// Frames whose pictures look the same share one image, so a PDF file or
// print job stores it once however many frames and pages show it (Qt's PDF
// writer keeps one copy per image). A metafile becomes an image of what its
// frame shows, at print resolution, for the same reason: vector drawings
// would be written out again for every frame. Bitmaps keep their own pixels.
OutputPictures outputPictures(const QHash<QString, Picture> &framePictures);

} // namespace zarneko
