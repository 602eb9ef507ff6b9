// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "picture/bitmap_reader.h"

#include "picture/decode_error.h"
#include "picture/dib.h"
#include "picture/little_endian_bytes.h"

namespace zarneko {

namespace {

constexpr qint64 kFileHeaderSize = 14;

} // namespace

QImage readBitmapFile(QByteArrayView data)
{
    const LittleEndianBytes in(data);
    // A file too short for its file header ends before it, whatever it starts with.
    in.slice(0, kFileHeaderSize);
    if (in.u8(0) != 'B' || in.u8(1) != 'M')
        throwNotValid();
    const quint32 pixelOffset = in.u32(10);
    const DibFormat format = readDibFormat(in.slice(kFileHeaderSize, in.size() - kFileHeaderSize));
    // Some writers leave the offset 0: the pixels then follow the colour table.
    const qint64 pixelStart = pixelOffset ? qint64(pixelOffset) : kFileHeaderSize + format.infoSize;
    if (pixelStart < kFileHeaderSize + format.headerSize)
        throwNotValid();
    return decodeDibPixels(format, in.slice(pixelStart, in.size() - pixelStart));
}

} // namespace zarneko
