// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "metafile_bytes.h"

#include <QImage>

#include <optional>

namespace zarneko {

// Device-independent bitmaps as metafiles embed them. The decoder reads only
// inside the views it is given: rows the data does not hold stay
// transparent, palette indices past the palette draw black, RLE runs past a
// row's end are cut. Bitmaps larger than kMaxDibPixels decode to nothing.
inline constexpr qint64 kMaxDibPixels = 16 * 1024 * 1024;

// What the header promises, so callers can charge the work before decoding
// and place source rectangles, which count from the bottom in bottom-up bitmaps.
struct DibShape
{
    qint64 width = 0;
    qint64 height = 0;
    bool bottomUp = true;
};
std::optional<DibShape> dibShape(ByteView info);

// colourUsage 1 means the colour table holds palette indices, which a
// metafile player without a palette can only show as greys.
QImage decodeDib(ByteView info, ByteView bits, quint32 colourUsage = 0);
// A header, colour table and pixels in one block, as placeable metafiles hold them.
QImage decodePackedDib(ByteView dib, quint32 colourUsage = 0);

} // namespace zarneko
