// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "picture/picture.h"

#include <QHash>
#include <QString>

namespace zarneko {

// The frame pictures as pages carry them. Frames whose pictures look the same
// share one image, so a PDF file or print job stores it once however many
// frames and pages show it (Qt's PDF writer keeps one copy per image). A
// metafile becomes an image of what its frame shows, at print resolution,
// for the same reason: vector drawings would be written out again for every
// frame. Bitmaps keep their own pixels.
QHash<QString, Picture> outputPictures(const QHash<QString, Picture> &framePictures);

} // namespace zarneko
