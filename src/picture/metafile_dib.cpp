// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "metafile_dib.h"

#include <array>
#include <bit>
#include <vector>

namespace zarneko {

namespace {

// The values are the header's compression codes; readHeader accepts only these four and only with
// a matching bit count.
enum Compression : quint32 { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

// The header fields, brought to one form from either the 12-byte core header or a header of 40
// bytes or more, together with the masks and palette location that the decoders derive from them.
struct DibHeader
{
    qint64 headerSize = 0;
    qint64 width = 0;
    qint64 height = 0; // always positive; topDown says which way rows run
    bool topDown = false;
    int bitCount = 0;
    quint32 compression = Rgb;
    qint64 paletteCount = 0;
    // Bytes per colour-table entry: 4 after an info header, 3 after a core header.
    int paletteEntrySize = 4;
    std::array<quint32, 3> masks {};
    // Offset of the colour table from the start of the header view.
    qint64 paletteOffset = 0;
};

// Returns false for any header size, dimension, bit count or compression the decoders cannot
// handle; h may then be partly filled.
bool readHeader(ByteView info, DibHeader &h)
{
    // The header size picks the layout: 12 means 16-bit unsigned width and height, 40 or more
    // means signed 32-bit ones.
    h.headerSize = info.u32(0);
    if (h.headerSize == 12) {
        if (!info.has(0, 12))
            return false;
        h.width = info.u16(4);
        h.height = info.u16(6);
        h.bitCount = info.u16(10);
        h.paletteEntrySize = 3;
    } else if (h.headerSize >= 40) {
        if (!info.has(0, 40))
            return false;
        h.width = info.i32(4);
        const qint64 height = info.i32(8);
        // A negative height marks a top-down bitmap, so -100 gives height 100 with topDown set.
        h.topDown = height < 0;
        h.height = height < 0 ? -height : height;
        h.bitCount = info.u16(14);
        h.compression = info.u32(16);
        h.paletteCount = info.u32(32);
    } else {
        return false;
    }
    // The limit allows 4096 x 4096 (exactly kMaxDibPixels) and rejects 4097 x 4096.
    if (h.width <= 0 || h.height <= 0 || h.width * h.height > kMaxDibPixels)
        return false;
    switch (h.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return false;
    }
    const bool valid = h.compression == Rgb || (h.compression == Rle8 && h.bitCount == 8)
        || (h.compression == Rle4 && h.bitCount == 4)
        || (h.compression == BitFields && (h.bitCount == 16 || h.bitCount == 32));
    // Top-down bitmaps cannot be run-length encoded.
    if (!valid || (h.topDown && (h.compression == Rle8 || h.compression == Rle4)))
        return false;

    h.paletteOffset = h.headerSize;
    // The masks sit at bytes 40 to 51; in a larger header that lies inside it, so paletteOffset
    // stays at headerSize.
    if (h.compression == BitFields) {
        // Masks follow a plain 40-byte header; later headers carry them inside.
        for (int i = 0; i < 3; ++i)
            h.masks[i] = info.u32(40 + 4 * i);
        if (h.headerSize == 40)
            h.paletteOffset += 12;
    } else if (h.bitCount == 16) {
        // Without explicit masks, 16-bit pixels read as 5-5-5 and 24- or 32-bit pixels as 8-8-8 in
        // the low three bytes.
        h.masks = {0x7C00, 0x03E0, 0x001F};
    } else if (h.bitCount >= 24) {
        h.masks = {0xFF0000, 0x00FF00, 0x0000FF};
    }
    // Indexed formats get at most 2^bitCount entries, so an 8-bit bitmap claiming 300 gets 256;
    // direct-colour formats end with an empty palette.
    const qint64 full = h.bitCount <= 8 ? (qint64(1) << h.bitCount) : 0;
    if (h.paletteCount == 0 || h.paletteCount > full)
        h.paletteCount = full;
    return true;
}

// Entries are stored blue, green, red; a table that ends early leaves the rest black. With
// colourUsage 1, 16-bit indices become greys: with 16 entries, index 5 gives 5 * 255 / 15 = 85.
std::vector<QRgb> readPalette(ByteView info, const DibHeader &h, quint32 colourUsage)
{
    std::vector<QRgb> palette(size_t(h.paletteCount), qRgb(0, 0, 0));
    for (qint64 i = 0; i < h.paletteCount; ++i) {
        if (colourUsage == 1) {
            // Palette indices: without the palette, spread them over greys.
            const int level = int(info.u16(h.paletteOffset + 2 * i) * 255 / qMax<qint64>(1, h.paletteCount - 1));
            palette[size_t(i)] = qRgb(qMin(level, 255), qMin(level, 255), qMin(level, 255));
            continue;
        }
        const qint64 at = h.paletteOffset + h.paletteEntrySize * i;
        if (!info.has(at, 3))
            break;
        palette[size_t(i)] = qRgb(info.u8(at + 2), info.u8(at + 1), info.u8(at));
    }
    return palette;
}

// The bytes between the header and the pixels: the 12 mask bytes after a 40-byte header, plus the
// table; an 8-bit info header with 256 entries gives 1024.
qint64 colourTableBytes(const DibHeader &h, quint32 colourUsage)
{
    return h.paletteOffset - h.headerSize + h.paletteCount * (colourUsage == 1 ? 2 : h.paletteEntrySize);
}

// Extracts one channel by its mask and scales it to 0..255.
int channel(quint32 value, quint32 mask)
{
    if (mask == 0)
        return 0;
    // Shifts the field down to bit 0 and scales by its largest value: mask 0x03E0 gives shift 5
    // and max 31, so field 16 becomes 16 * 255 / 31 = 131.
    const int shift = std::countr_zero(mask);
    const quint32 max = mask >> shift;
    return int(quint64((value & mask) >> shift) * 255 / max);
}

// Holds references, so it must not outlive the image and header it was built on; decoders rely on
// it to drop writes outside the bitmap.
class Target
{
public:
    Target(QImage &image, const DibHeader &h)
        : m_image(image)
        , m_h(h)
    { }
    // Row in file order, so bottom-up bitmaps land the right way up.
    void set(qint64 x, qint64 fileRow, QRgb colour)
    {
        if (x < 0 || x >= m_h.width || fileRow < 0 || fileRow >= m_h.height)
            return;
        // In a bottom-up bitmap of height 10, file row 0 lands on image row 9.
        const qint64 y = m_h.topDown ? fileRow : m_h.height - 1 - fileRow;
        // Written pixels are made opaque, while unwritten ones keep the transparent fill.
        reinterpret_cast<QRgb *>(m_image.scanLine(int(y)))[x] = colour | 0xFF000000u;
    }

private:
    QImage &m_image;
    const DibHeader &m_h;
};

// Any index beyond the palette, and every index when the palette is empty, draws opaque black.
QRgb paletteColour(const std::vector<QRgb> &palette, quint32 index)
{
    return index < palette.size() ? palette[index] : qRgb(0, 0, 0);
}

void decodeRows(ByteView bits, const DibHeader &h, const std::vector<QRgb> &palette, Target &out)
{
    // Rows are padded to four bytes: width 10 at 4 bits gives (40 + 31) / 32 * 4 = 8 bytes.
    const qint64 stride = ((h.width * h.bitCount + 31) / 32) * 4;
    for (qint64 row = 0; row < h.height; ++row) {
        const qint64 base = row * stride;
        // A row is decoded only when its whole stride is present.
        if (!bits.has(base, stride))
            break; // the data ends here: the rest stays empty
        for (qint64 x = 0; x < h.width; ++x) {
            switch (h.bitCount) {
            case 1:
            case 4:
            case 8: {
                const qint64 bit = x * h.bitCount;
                // Pixels are packed from the high bit: at 4 bits, x = 3 is bit 12, so it is the
                // low nibble of byte 1 (shift 0).
                const int shift = 8 - h.bitCount - int(bit % 8);
                const quint32 index = (bits.u8(base + bit / 8) >> shift) & ((1u << h.bitCount) - 1);
                out.set(x, row, paletteColour(palette, index));
                break;
            }
            case 16:
            case 24:
            case 32: {
                const qint64 at = base + x * (h.bitCount / 8);
                // 24-bit pixels are read as three little-endian bytes, which puts red in bits 16
                // to 23 where the default masks expect it.
                const quint32 value = h.bitCount == 16 ? bits.u16(at)
                    : h.bitCount == 24                 ? (bits.u16(at) | (quint32(bits.u8(at + 2)) << 16))
                                                       : bits.u32(at);
                out.set(
                    x, row, qRgb(channel(value, h.masks[0]), channel(value, h.masks[1]), channel(value, h.masks[2])));
                break;
            }
            default:
                break;
            }
        }
    }
}

// Two-byte commands: a nonzero count repeats the value (alternating nibbles in RLE4), while count
// 0 escapes to end of line, end of bitmap, delta or an absolute run.
void decodeRle(ByteView bits, const DibHeader &h, const std::vector<QRgb> &palette, Target &out)
{
    const bool four = h.compression == Rle4;
    qint64 x = 0;
    qint64 row = 0;
    qint64 at = 0;
    auto put = [&](quint32 index) {
        out.set(x, row, paletteColour(palette, index));
        ++x;
    };
    while (bits.has(at, 2) && row < h.height) {
        const quint8 count = bits.u8(at);
        const quint8 value = bits.u8(at + 1);
        at += 2;
        if (count > 0) {
            // An encoded run; pixels past the row's end are cut.
            for (int i = 0; i < count && x < h.width; ++i)
                put(four ? ((i % 2 == 0) ? value >> 4 : value & 0x0F) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++row;
        } else if (value == 1) { // end of bitmap
            return;
        } else if (value == 2) { // delta
            if (!bits.has(at, 2))
                return;
            // A delta moves right and down in file rows; once x passes the width, runs write
            // nothing until the next end of line.
            x += bits.u8(at);
            row += bits.u8(at + 1);
            at += 2;
        } else { // an absolute run of `value` pixels, padded to a word
            // An RLE4 absolute run of 5 pixels takes 3 bytes, then one pad byte to keep the
            // position even.
            const qint64 bytes = four ? (value + 1) / 2 : value;
            if (!bits.has(at, bytes))
                return;
            for (int i = 0; i < value; ++i) {
                const quint8 byte = bits.u8(at + (four ? i / 2 : i));
                if (x < h.width)
                    put(four ? ((i % 2 == 0) ? byte >> 4 : byte & 0x0F) : byte);
            }
            at += bytes + (bytes % 2);
        }
    }
}

} // namespace

std::optional<DibShape> dibShape(ByteView info)
{
    DibHeader h;
    if (!readHeader(info, h))
        return std::nullopt;
    return DibShape {h.width, h.height, !h.topDown};
}

QImage decodeDib(ByteView info, ByteView bits, quint32 colourUsage)
{
    DibHeader h;
    if (!readHeader(info, h))
        return {};
    const std::vector<QRgb> palette = readPalette(info, h, colourUsage);
    QImage image(int(h.width), int(h.height), QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    // Pixels no command or row reaches stay transparent.
    image.fill(Qt::transparent);
    Target out(image, h);
    if (h.compression == Rle8 || h.compression == Rle4)
        decodeRle(bits, h, palette, out);
    else
        decodeRows(bits, h, palette, out);
    return image;
}

// The pixels follow the header and colour table in the same block: a 40-byte header with 256
// four-byte entries puts them at 1064.
QImage decodePackedDib(ByteView dib, quint32 colourUsage)
{
    DibHeader h;
    if (!readHeader(dib, h))
        return {};
    const qint64 bitsOffset = h.headerSize + colourTableBytes(h, colourUsage);
    return decodeDib(dib, dib.mid(bitsOffset), colourUsage);
}

} // namespace zarneko
