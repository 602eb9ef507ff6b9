// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QRgb>

#include <array>

namespace zarneko {

// How a device-independent bitmap stores its pixels.
enum class DibCompression { None, Rle8, Rle4, BitFields };

// The header, colour masks and colour table of a device-independent bitmap,
// as stored in bitmap files, icons and metafile records.
struct DibFormat
{
    qint64 headerSize = 0; // 12 (core), 40, 52, 56, 108 or 124
    int width = 0;
    int height = 0; // number of rows, always positive
    bool topDown = false;
    int bitCount = 0;
    DibCompression compression = DibCompression::None;
    // Red, green, blue and alpha masks for 16 and 32 bits a pixel; an alpha
    // mask of 0 means the pixels are opaque.
    std::array<quint32, 4> masks {};
    QList<QRgb> palette; // the stored colour table; indices past it draw black
    qint64 infoSize = 0; // header, masks and colour table: where packed pixels begin
};

// Reads and checks the header, masks and colour table at the start of `info`.
// Throws DecodeError: NotValid for a header we do not accept (also when the
// picture would exceed kMaxPicturePixels), Truncated when `info` ends first.
DibFormat readDibFormat(QByteArrayView info);

// Bytes of one uncompressed row, padded to four bytes.
qint64 dibStride(int width, int bitCount);

// Decodes the pixels to an RGB32 image, or ARGB32 when the format has an alpha
// mask and some pixel is not fully transparent. Uncompressed pixels must be
// present in full; an RLE stream must end with its end-of-bitmap marker
// (Truncated otherwise), both checked before the image is allocated. RLE runs past a row's end and palette indices past
// the colour table are clipped.
QImage decodeDibPixels(const DibFormat &format, QByteArrayView bits);

} // namespace zarneko
