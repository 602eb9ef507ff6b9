// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "picture/icon_reader.h"

#include "picture/decode_error.h"
#include "picture/dib.h"
#include "picture/little_endian_bytes.h"
#include "picture/picture_limits.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <optional>
#include <vector>

namespace zarneko {

namespace {

constexpr qint64 kDirectoryHeaderSize = 6;
constexpr qint64 kDirectoryEntrySize = 16;
constexpr quint16 kIconType = 1; // 2 would be a cursor
constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qint64 kPngHeaderEnd = 33; // signature, IHDR chunk with its checksum

// One image of the icon, sized from its own header rather than from the
// directory, whose byte-wide fields cannot say 256 or more.
struct IconImage
{
    QByteArrayView data;
    bool png = false;
    qint64 width = 0;
    qint64 height = 0;
    int bitCount = 0;
    DibFormat dib; // when not png; height already halved
    bool andMask = false; // a 32-bit image may come without it
};

quint32 bigEndian32(const uchar *p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

int pngChannels(int colourType)
{
    switch (colourType) {
    case 0: // grey
    case 3: // palette
        return 1;
    case 4: // grey and alpha
        return 2;
    case 2: // RGB
        return 3;
    case 6: // RGBA
        return 4;
    default:
        throwNotValid();
    }
}

IconImage probePng(QByteArrayView data)
{
    if (data.size() < kPngHeaderEnd)
        throwTruncated();
    const auto *p = reinterpret_cast<const uchar *>(data.data());
    if (QByteArrayView(data.data() + 12, 4) != "IHDR")
        throwNotValid();
    IconImage image {data, true, bigEndian32(p + 16), bigEndian32(p + 20), 0, {}, false};
    if (image.width == 0 || image.height == 0 || exceedsPixelLimit(image.width, image.height))
        throwNotValid();
    image.bitCount = p[24] * pngChannels(p[25]);
    return image;
}

qint64 maskStride(int width)
{
    return dibStride(width, 1);
}

// An icon bitmap holds the colour rows and then the AND mask, so its header
// counts twice the icon's height.
IconImage probeDib(QByteArrayView data)
{
    DibFormat dib = readDibFormat(data);
    if (dib.headerSize < 40 || dib.compression != DibCompression::None || dib.topDown || dib.height < 2)
        throwNotValid();
    dib.height /= 2;
    if (dib.bitCount == 32)
        dib.masks[3] = 0xFF000000;
    const qint64 colours = dib.infoSize + dibStride(dib.width, dib.bitCount) * qint64(dib.height);
    const bool andMask = colours + maskStride(dib.width) * qint64(dib.height) <= data.size();
    // At 32 bits the alpha channel says what the mask would, so Windows
    // shows such an image without it.
    if (!andMask && (dib.bitCount != 32 || colours > data.size()))
        throwTruncated();
    return IconImage {data, false, dib.width, dib.height, dib.bitCount, dib, andMask};
}

// Where the colour bits leave no alpha, the AND mask's set bits are transparent.
QImage applyAndMask(const IconImage &icon, QImage image)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    const qint64 stride = maskStride(icon.dib.width);
    const qint64 maskStart = icon.dib.infoSize + dibStride(icon.dib.width, icon.dib.bitCount) * icon.dib.height;
    const auto *mask = reinterpret_cast<const uchar *>(icon.data.data()) + maskStart;
    for (int row = 0; row < icon.dib.height; ++row) {
        const uchar *bits = mask + row * stride;
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(icon.dib.height - 1 - row));
        for (int x = 0; x < icon.dib.width; ++x) {
            if ((bits[x >> 3] >> (7 - (x & 7))) & 1)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

// Every chunk up to the end chunk must lie inside the entry. Qt's reader
// lifts the PNG library's own limits on chunk sizes, so a damaged length
// would make it allocate what the chunk claims, up to 2 GB, before finding
// the data missing (the entry is refused then in any case).
bool chunksInsideEntry(QByteArrayView png)
{
    const auto *p = reinterpret_cast<const uchar *>(png.data());
    qint64 at = 8; // after the signature
    for (;;) {
        constexpr qint64 kFraming = 12; // length, type and checksum
        if (png.size() - at < kFraming)
            return false;
        const qint64 length = bigEndian32(p + at);
        if (length > png.size() - at - kFraming)
            return false;
        if (QByteArrayView(png.data() + at + 4, 4) == "IEND")
            return true;
        at += kFraming + length;
    }
}

// Qt refuses images above its own allocation limit, 128 MiB unless raised,
// which lies below our 64-megapixel cap. The entry's header is already
// checked against the cap, so for this one read Qt may allocate up to it.
class AllocationLimitAtCap
{
public:
    AllocationLimitAtCap()
        : m_saved(QImageReader::allocationLimit())
    {
        constexpr int kCapMiB = int(kMaxPicturePixels * 4 / (1024 * 1024));
        if (m_saved != 0 && m_saved < kCapMiB) // 0: no limit at all
            QImageReader::setAllocationLimit(kCapMiB);
    }
    ~AllocationLimitAtCap() { QImageReader::setAllocationLimit(m_saved); }
    AllocationLimitAtCap(const AllocationLimitAtCap &) = delete;
    AllocationLimitAtCap &operator=(const AllocationLimitAtCap &) = delete;

private:
    int m_saved;
};

QImage decodePng(const IconImage &icon)
{
    if (!chunksInsideEntry(icon.data))
        throwNotValid();
    QByteArray bytes = QByteArray::fromRawData(icon.data.data(), icon.data.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image;
    {
        const AllocationLimitAtCap limit;
        image = reader.read();
    }
    if (image.isNull() || image.width() != icon.width || image.height() != icon.height)
        throwNotValid();
    return std::move(image).convertToFormat(QImage::Format_ARGB32);
}

QImage decodeImage(const IconImage &icon)
{
    if (icon.png)
        return decodePng(icon);
    QImage image = decodeDibPixels(icon.dib, icon.data.sliced(icon.dib.infoSize));
    if (image.format() == QImage::Format_ARGB32)
        return image;
    if (!icon.andMask)
        return std::move(image).convertToFormat(QImage::Format_ARGB32);
    return applyAndMask(icon, std::move(image));
}

bool isLarger(const IconImage &a, const IconImage &b)
{
    const qint64 areaA = a.width * a.height;
    const qint64 areaB = b.width * b.height;
    return areaA != areaB ? areaA > areaB : a.bitCount > b.bitCount;
}

// Decoding gives up on entries after this many pixels were spent on broken
// ones, so an icon of many large broken entries costs no more than two good
// ones would.
constexpr qint64 kMostTriedPixels = 2 * kMaxPicturePixels;

} // namespace

QImage readIconFile(QByteArrayView data)
{
    const LittleEndianBytes in(data);
    // A file too short for its directory header ends before it, whatever it starts with.
    in.slice(0, kDirectoryHeaderSize);
    if (in.u16(0) != 0 || in.u16(2) != kIconType)
        throwNotValid();
    const int count = in.u16(4);
    if (count == 0)
        throwNotValid();
    in.slice(kDirectoryHeaderSize, count * kDirectoryEntrySize);

    // Windows shows the largest entry it can read: a broken entry gives way
    // to the next best. The error of the first broken entry speaks for the
    // icon when none can be read.
    std::optional<DecodeError> firstError;
    std::vector<IconImage> images;
    for (int i = 0; i < count; ++i) {
        const qint64 entry = kDirectoryHeaderSize + i * kDirectoryEntrySize;
        try {
            const QByteArrayView bytes = in.slice(in.u32(entry + 12), in.u32(entry + 8));
            images.push_back(bytes.startsWith(QByteArrayView(kPngSignature, 8)) ? probePng(bytes) : probeDib(bytes));
        } catch (const DecodeError &error) {
            firstError = firstError.value_or(error);
        }
    }
    std::stable_sort(images.begin(), images.end(), isLarger);
    qint64 triedPixels = 0;
    for (const IconImage &image : images) {
        triedPixels += image.width * image.height;
        if (triedPixels > kMostTriedPixels && &image != &images.front())
            break;
        try {
            return decodeImage(image);
        } catch (const DecodeError &error) {
            firstError = firstError.value_or(error);
        }
    }
    throw firstError.value_or(DecodeError {DecodeFault::NotValid});
}

} // namespace zarneko
