// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

// Builders for small bitmap and icon files, so each test case shows the one
// field it is about.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

#include <array>
#include <optional>

namespace zarneko::test {

class ByteWriter
{
public:
    ByteWriter &u8(int value)
    {
        m_bytes.append(char(value & 0xFF));
        return *this;
    }
    ByteWriter &u16(int value) { return u8(value).u8(value >> 8); }
    ByteWriter &u32(quint32 value) { return u16(int(value & 0xFFFF)).u16(int(value >> 16)); }
    ByteWriter &bytes(const QByteArray &bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    ByteWriter &zeros(qsizetype count)
    {
        m_bytes.append(count, '\0');
        return *this;
    }
    qsizetype size() const { return m_bytes.size(); }
    const QByteArray &data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Pads one row of stored pixels to a multiple of four bytes.
inline QByteArray row(QByteArray bytes)
{
    while (bytes.size() % 4)
        bytes.append('\0');
    return bytes;
}

inline QByteArray rows(const QList<QByteArray> &stored)
{
    QByteArray bytes;
    for (const QByteArray &r : stored)
        bytes += row(r);
    return bytes;
}

// The fields of a device-independent bitmap header, as stored.
struct DibSpec
{
    quint32 headerSize = 40;
    qint32 width = 2;
    qint32 height = 2;
    quint16 planes = 1;
    quint16 bitCount = 24;
    quint32 compression = 0;
    quint32 coloursUsed = 0;
    std::array<quint32, 4> masks {}; // written with compression 3: after a 40-byte header, inside larger ones
    QList<QRgb> palette;
    QByteArray pixels;
};

// Header, masks and colour table.
inline QByteArray dibInfo(const DibSpec &spec)
{
    ByteWriter out;
    out.u32(spec.headerSize);
    const bool core = spec.headerSize == 12;
    if (core) {
        out.u16(spec.width).u16(spec.height).u16(spec.planes).u16(spec.bitCount);
    } else {
        out.u32(quint32(spec.width)).u32(quint32(spec.height)).u16(spec.planes).u16(spec.bitCount);
        out.u32(spec.compression).u32(quint32(spec.pixels.size())).u32(3780).u32(3780);
        out.u32(spec.coloursUsed).u32(0);
        if (spec.headerSize > 40)
            out.u32(spec.masks[0]).u32(spec.masks[1]).u32(spec.masks[2]).u32(spec.masks[3]);
        out.zeros(spec.headerSize - out.size());
        if (spec.headerSize == 40 && spec.compression == 3)
            out.u32(spec.masks[0]).u32(spec.masks[1]).u32(spec.masks[2]);
    }
    for (const QRgb colour : spec.palette) {
        out.u8(qBlue(colour)).u8(qGreen(colour)).u8(qRed(colour));
        if (!core)
            out.u8(0);
    }
    return out.data();
}

// A bitmap file; the pixel offset defaults to right after the colour table.
inline QByteArray bmpFile(const DibSpec &spec, std::optional<quint32> pixelOffset = {})
{
    const QByteArray info = dibInfo(spec);
    const quint32 offset = pixelOffset.value_or(quint32(14 + info.size()));
    ByteWriter out;
    out.u8('B').u8('M').u32(quint32(14 + info.size() + spec.pixels.size())).u32(0).u32(offset);
    return out.bytes(info).bytes(spec.pixels).data();
}

// An icon image: the colour bitmap (header height doubled) and its AND mask.
inline QByteArray iconDib(DibSpec spec, const QByteArray &andMask)
{
    spec.height *= 2;
    return dibInfo(spec) + spec.pixels + andMask;
}

inline QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An icon file (type 1) or cursor (type 2) holding the given images in order.
inline QByteArray iconFile(const QList<QByteArray> &images, int type = 1)
{
    ByteWriter out;
    out.u16(0).u16(type).u16(int(images.size()));
    quint32 offset = quint32(6 + 16 * images.size());
    for (const QByteArray &image : images) {
        out.u8(0).u8(0).u8(0).u8(0).u16(1).u16(32).u32(quint32(image.size())).u32(offset);
        offset += quint32(image.size());
    }
    for (const QByteArray &image : images)
        out.bytes(image);
    return out.data();
}

} // namespace zarneko::test
