// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "picture/dib.h"

#include "picture/decode_error.h"
#include "picture/little_endian_bytes.h"
#include "picture/picture_limits.h"

#include <bit>

namespace zarneko {

namespace {

// A header is recognised only by its size, its first field; readDibFormat accepts these six sizes
// and no others.
constexpr qint64 kCoreHeaderSize = 12;
constexpr qint64 kInfoHeaderSize = 40;
// Photoshop's headers between the info and V4 headers: the colour masks
// inside the header, and the alpha mask from V3 on.
constexpr qint64 kV2HeaderSize = 52;
// V3 adds the alpha mask at offset 52 to V2's colour masks at 40-48.
constexpr qint64 kV3HeaderSize = 56;
constexpr qint64 kV4HeaderSize = 108;
constexpr qint64 kV5HeaderSize = 124;

// One colour channel of a 16- or 32-bit pixel, scaled to eight bits.
class ChannelMask
{
public:
    // The shift is the position of the mask's lowest set bit and the width is its count of set
    // bits; a zero mask gives shift 0 and width 0.
    explicit ChannelMask(quint32 mask)
        : m_mask(mask)
        , m_shift(mask ? std::countr_zero(mask) : 0)
        , m_bits(std::popcount(mask))
    { }
    int extract(quint32 pixel) const
    {
        // The red mask 0x7C00 of a 16-bit pixel gives shift 10 and width 5, so value ranges 0-31.
        const quint32 value = (pixel & m_mask) >> m_shift;
        // A channel of eight bits or more keeps its top eight bits.
        if (m_bits >= 8)
            return int(value >> (m_bits - 8));
        const quint32 max = (quint32(1) << m_bits) - 1;
        // A narrower channel is scaled to 0-255 with rounding: 5-bit 31 gives (7905 + 15) / 31 =
        // 255, and 16 gives 132. A zero mask reads 0.
        return max ? int((value * 255 + max / 2) / max) : 0;
    }

private:
    quint32 m_mask;
    int m_shift;
    int m_bits;
};

class PixelMasks
{
public:
    explicit PixelMasks(const std::array<quint32, 4> &masks)
        : m_red(masks[0])
        , m_green(masks[1])
        , m_blue(masks[2])
        , m_alpha(masks[3])
        , m_opaque(masks[3] == 0)
    { }
    QRgb colour(quint32 pixel) const
    {
        const int alpha = m_opaque ? 255 : m_alpha.extract(pixel);
        return qRgba(m_red.extract(pixel), m_green.extract(pixel), m_blue.extract(pixel), alpha);
    }

private:
    ChannelMask m_red, m_green, m_blue, m_alpha;
    bool m_opaque;
};

bool isContiguous(quint32 mask)
{
    if (mask == 0)
        return true;
    const quint32 shifted = mask >> std::countr_zero(mask);
    // Shifting out the trailing zeros leaves 2^k - 1 for contiguous bits, which shares no bit with
    // 2^k: 0xF0 gives 0xF, and 0xF & 0x10 is 0, while 0xB0 gives 0xB, and 0xB & 0xC is not 0.
    return (shifted & (shifted + 1)) == 0;
}

// Windows draws only masks of contiguous bits that stay apart and inside the pixel.
bool masksAreSound(const std::array<quint32, 4> &masks, int bitCount)
{
    // All ones below bitCount, computed in 64 bits so that 32 does not shift a 32-bit value out:
    // 16 gives 0xFFFF.
    const quint64 pixelBits = (quint64(1) << bitCount) - 1;
    quint32 seen = 0;
    for (const quint32 mask : masks) {
        // A mask that overlaps an earlier one or reaches above the pixel's bits is refused.
        if (!isContiguous(mask) || (mask & seen) || mask > pixelBits)
            return false;
        seen |= mask;
    }
    return true;
}

// Core headers allow only 1, 4, 8 and 24 bits.
bool isAllowedBitCount(int bitCount, bool core)
{
    switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
        return true;
    case 16:
    case 32:
        return !core;
    default:
        return false;
    }
}

// Each compression code is accepted only with the bit depth it works on; any other pairing falls
// through to throwNotValid(), which never returns.
DibCompression compressionOf(quint32 code, int bitCount)
{
    switch (code) {
    case 0:
        return DibCompression::None;
    case 1:
        if (bitCount == 8)
            return DibCompression::Rle8;
        break;
    case 2:
        if (bitCount == 4)
            return DibCompression::Rle4;
        break;
    case 3:
        if (bitCount == 16 || bitCount == 32)
            return DibCompression::BitFields;
        break;
    default:
        break;
    }
    throwNotValid();
}

std::array<quint32, 4> defaultMasks(int bitCount)
{
    // The default 16-bit layout is 5-5-5 with the top bit unused; 32 bits default to eight bits
    // each, without alpha.
    if (bitCount == 16)
        return {0x7C00, 0x03E0, 0x001F, 0};
    return {0xFF0000, 0x00FF00, 0x0000FF, 0};
}

// The colour table padded to 256 entries of black, so any index reads inside it.
std::array<QRgb, 256> fullPalette(const QList<QRgb> &palette)
{
    std::array<QRgb, 256> colours;
    colours.fill(qRgb(0, 0, 0));
    // Entries past the 256th are ignored.
    for (qsizetype i = 0; i < palette.size() && i < qsizetype(colours.size()); ++i)
        colours[size_t(i)] = palette[i];
    return colours;
}

void decodeRows(const DibFormat &format, QByteArrayView bits, QImage &image)
{
    // Stored rows are padded to four-byte boundaries, so row starts are stride bytes apart.
    const qint64 stride = dibStride(format.width, format.bitCount);
    const std::array<QRgb, 256> palette = fullPalette(format.palette);
    const PixelMasks masks(format.masks);
    const auto *data = reinterpret_cast<const uchar *>(bits.data());
    for (int row = 0; row < format.height; ++row) {
        const uchar *src = data + row * stride;
        // A bottom-up bitmap stores the image's last row first.
        auto *dst = reinterpret_cast<QRgb *>(image.scanLine(format.topDown ? row : format.height - 1 - row));
        for (int x = 0; x < format.width; ++x) {
            switch (format.bitCount) {
            case 1:
                // The leftmost pixel is the byte's high bit: pixel 10 is bit 5 of byte 1.
                dst[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
                break;
            case 4:
                // The high nibble holds the left pixel.
                dst[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
                break;
            case 8:
                dst[x] = palette[src[x]];
                break;
            case 16:
                // 16-bit pixels are little-endian.
                dst[x] = masks.colour(quint32(src[2 * x]) | quint32(src[2 * x + 1]) << 8);
                break;
            case 24:
                // Stored in blue, green, red order.
                dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                break;
            // Only 32 bits reach here, as isAllowedBitCount() accepts no other depth.
            default: {
                const uchar *p = src + 4 * qint64(x);
                dst[x] = masks.colour(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
                break;
            }
            }
        }
    }
}

// Walks a run-length encoded stream, bottom row first, handing each run of
// pixels to `run(x, row, count, pixelAt)`, where pixelAt(i) is the palette
// index of the run's i-th pixel. Runs and deltas past the row end or the last
// row are clipped, so `count` never reaches past the row. Throws Truncated
// when the stream ends before its end-of-bitmap marker.
template <typename Run> void walkRle(const DibFormat &format, QByteArrayView bits, Run run)
{
    const bool fourBit = format.compression == DibCompression::Rle4;
    const auto *data = reinterpret_cast<const uchar *>(bits.data());
    const qint64 size = bits.size();
    qint64 x = 0;
    qint64 row = 0;
    // Rows past the last show nothing, and a run is clipped at the row end: with width 10, x at 7
    // and a run of 5, three pixels are shown.
    const auto shown = [&](qint64 count) { return row < format.height ? std::min(count, format.width - x) : 0; };
    qint64 pos = 0;
    for (;;) {
        if (size - pos < 2)
            throwTruncated(); // no end-of-bitmap marker
        const int count = data[pos];
        const int value = data[pos + 1];
        pos += 2;
        if (count > 0) {
            const qint64 pixels = shown(count);
            // An encoded run repeats one byte; with four bits it alternates the byte's high and
            // low nibbles.
            run(x, row, pixels, [&](qint64 i) { return fourBit ? ((i & 1) ? value & 0xF : value >> 4) : value; });
            // x is capped at the width, so later runs on the same row show nothing.
            x = std::min<qint64>(x + count, format.width);
            continue;
        }
        switch (value) {
        case 0: // end of line
            x = 0;
            // The row is capped at the height, so every run after the last row shows nothing.
            row = std::min<qint64>(row + 1, format.height);
            break;
        case 1: // end of bitmap
            return;
        case 2: // delta
            if (size - pos < 2)
                throwTruncated();
            x = std::min<qint64>(x + data[pos], format.width);
            row = std::min<qint64>(row + data[pos + 1], format.height);
            pos += 2;
            break;
        default: { // absolute run of `value` pixels, padded to a 16-bit boundary
            // Four-bit absolute runs hold two pixels a byte: 5 pixels take 3 bytes, padded to 4.
            const qint64 bytes = fourBit ? (value + 1) / 2 : value;
            // The padded length must be present before any stored byte is read.
            if (size - pos < ((bytes + 1) & ~qint64(1)))
                throwTruncated();
            const uchar *stored = data + pos;
            run(x, row, shown(value), [&](qint64 i) {
                const int byte = stored[fourBit ? i / 2 : i];
                return fourBit ? ((i & 1) ? byte & 0xF : byte >> 4) : byte;
            });
            x = std::min<qint64>(x + value, format.width);
            pos += (bytes + 1) & ~qint64(1);
            break;
        }
        }
    }
}

// Run-length encoded pixels. Pixels the stream skips keep colour 0.
void decodeRle(const DibFormat &format, QByteArrayView bits, QImage &image)
{
    const std::array<QRgb, 256> palette = fullPalette(format.palette);
    // Fill first, since deltas and early line ends leave pixels the stream never writes.
    image.fill(palette[0]);
    uchar *const pixels = image.bits();
    const qint64 bytesPerLine = image.bytesPerLine();
    walkRle(format, bits, [&](qint64 x, qint64 row, qint64 count, const auto &pixelAt) {
        // Row 0 of the stream is the image's bottom line; RLE bitmaps are never top-down, as
        // readDibFormat refuses that.
        auto *line = reinterpret_cast<QRgb *>(pixels + (format.height - 1 - row) * bytesPerLine);
        for (qint64 i = 0; i < count; ++i)
            line[x + i] = palette[size_t(pixelAt(i))];
    });
}

// Writers that declare an alpha channel but leave it all zero mean opaque pixels.
QImage withAlphaOrOpaque(QImage image)
{
    // Any pixel with some alpha keeps the image as decoded.
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                return image;
        }
    }
    // Reinterpreting keeps the pixel data as it is; the loop below then sets the alpha byte so
    // every pixel is opaque.
    image.reinterpretAsFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] |= 0xFF000000u;
    }
    return image;
}

} // namespace

qint64 dibStride(int width, int bitCount)
{
    // Bits per row rounded up to a multiple of 32, in bytes: width 10 at 24 bits is 240 bits,
    // giving 8 words, or 32 bytes.
    return (qint64(width) * bitCount + 31) / 32 * 4;
}

DibFormat readDibFormat(QByteArrayView info)
{
    const LittleEndianBytes in(info);
    DibFormat format;
    format.headerSize = in.u32(0);
    const bool core = format.headerSize == kCoreHeaderSize;
    if (!core && format.headerSize != kInfoHeaderSize && format.headerSize != kV2HeaderSize
        && format.headerSize != kV3HeaderSize && format.headerSize != kV4HeaderSize
        && format.headerSize != kV5HeaderSize)
        throwNotValid();
    // Taken only so that the whole declared header is within the data before its fields are read;
    // the slice itself is not used.
    in.slice(0, format.headerSize);

    qint64 width = 0;
    qint64 height = 0;
    int planes = 0;
    quint32 compression = 0;
    quint32 coloursUsed = 0;
    // Core fields are unsigned 16-bit; the other headers use signed 32-bit width and height.
    if (core) {
        width = in.u16(4);
        height = in.u16(6);
        planes = in.u16(8);
        format.bitCount = in.u16(10);
    } else {
        width = in.i32(4);
        height = in.i32(8);
        planes = in.u16(12);
        format.bitCount = in.u16(14);
        compression = in.u32(16);
        coloursUsed = in.u32(32);
    }
    // A negative height marks rows stored top row first.
    format.topDown = height < 0;
    height = std::abs(height);
    // Checked while still 64-bit, before narrowing to int.
    if (planes != 1 || width <= 0 || height == 0 || exceedsPixelLimit(width, height))
        throwNotValid();
    format.width = int(width);
    format.height = int(height);
    if (!isAllowedBitCount(format.bitCount, core))
        throwNotValid();
    format.compression = compressionOf(compression, format.bitCount);
    const bool rle = format.compression == DibCompression::Rle4 || format.compression == DibCompression::Rle8;
    // Run-length encoded bitmaps are accepted only bottom-up.
    if (rle && format.topDown)
        throwNotValid();

    qint64 maskBytes = 0;
    if (format.compression == DibCompression::BitFields) {
        // An info header has no room for masks, so three follow it and the colour table starts 12
        // bytes later; the larger headers hold them at the same offsets inside.
        if (format.headerSize == kInfoHeaderSize) {
            maskBytes = 12; // three masks follow the header
            format.masks = {in.u32(40), in.u32(44), in.u32(48), 0};
        } else {
            // The alpha mask exists only from V3 on.
            const quint32 alphaMask = format.headerSize >= kV3HeaderSize ? in.u32(52) : 0;
            format.masks = {in.u32(40), in.u32(44), in.u32(48), alphaMask};
        }
        if (!masksAreSound(format.masks, format.bitCount))
            throwNotValid();
    } else if (format.bitCount == 16 || format.bitCount == 32) {
        format.masks = defaultMasks(format.bitCount);
    }

    // Core table entries are 3 bytes, the others 4 with an unused fourth byte.
    const qint64 entrySize = core ? 3 : 4;
    const qint64 tableStart = format.headerSize + maskBytes;
    qint64 entries = coloursUsed; // bitmaps of more than 8 bits may carry an unused table
    if (format.bitCount <= 8) {
        const qint64 maxEntries = qint64(1) << format.bitCount;
        // A table longer than the bit depth can index is refused: 300 entries for 8 bits.
        if (entries > maxEntries)
            throwNotValid();
        // Core headers always carry a full table, and 0 means full: 16 entries for 4 bits.
        if (core || entries == 0)
            entries = maxEntries;
        const QByteArrayView table = in.slice(tableStart, entries * entrySize);
        const LittleEndianBytes colours(table);
        format.palette.reserve(entries);
        for (qint64 i = 0; i < entries; ++i) {
            const qint64 at = i * entrySize;
            // Entries are stored blue, green, red.
            format.palette.append(qRgb(colours.u8(at + 2), colours.u8(at + 1), colours.u8(at)));
        }
    }
    // Where the pixels begin after the header, masks and table; readBitmapFile uses it when the
    // file gives offset 0.
    format.infoSize = tableStart + entries * entrySize;
    return format;
}

QImage decodeDibPixels(const DibFormat &format, QByteArrayView bits)
{
    // Checked again here, as a format can also be built elsewhere than readDibFormat.
    if (format.width <= 0 || format.height <= 0 || exceedsPixelLimit(format.width, format.height))
        throwNotValid();
    // A short stream is found out before the declared size is paid for.
    const bool rle = format.compression == DibCompression::Rle4 || format.compression == DibCompression::Rle8;
    // A dry walk of the stream throws Truncated before any image is allocated.
    if (rle)
        walkRle(format, bits, [](qint64, qint64, qint64, const auto &) {});
    else if (dibStride(format.width, format.bitCount) * format.height > bits.size())
        throwTruncated();
    const bool alpha = format.masks[3] != 0;
    QImage image(format.width, format.height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // QImage is null when it cannot allocate the pixels.
    if (image.isNull())
        throwNotValid();
    if (rle)
        decodeRle(format, bits, image);
    else
        decodeRows(format, bits, image);
    // Only images with an alpha mask may turn out to have all-zero alpha.
    return alpha ? withAlphaOrOpaque(std::move(image)) : image;
}

} // namespace zarneko
