// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QByteArrayView>
#include <QImage>

namespace zarneko {

// Decodes a Windows icon file to its largest image that can be read (by pixel
// area, then by bits a pixel; a broken entry gives way to the next best), an
// ARGB32 image with the icon's transparency. Images may be
// device-independent bitmaps with their AND mask or PNG streams. Cursors are
// refused. Throws DecodeError.
QImage readIconFile(QByteArrayView data);

} // namespace zarneko
