// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

// Builders for enhanced and placeable metafiles, record by record, so each
// test case or measured file shows the records it is about.

#include "picture_bytes.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstring>
#include <initializer_list>

namespace zarneko::test {

// Record types of enhanced metafiles.
enum Emr : quint32 {
    EmrPolygon16 = 86,
    EmrPolyline16 = 87,
    EmrPolyPolygon16 = 91,
    EmrPolygon = 3,
    EmrSetWindowExtEx = 9,
    EmrSetWindowOrgEx = 10,
    EmrSetViewportExtEx = 11,
    EmrEof = 14,
    EmrSetMapMode = 17,
    EmrSetBkMode = 18,
    EmrSetTextAlign = 22,
    EmrSetTextColor = 24,
    EmrSetBkColor = 25,
    EmrMoveToEx = 27,
    EmrExcludeClipRect = 29,
    EmrIntersectClipRect = 30,
    EmrSaveDc = 33,
    EmrRestoreDc = 34,
    EmrSetWorldTransform = 35,
    EmrSelectObject = 37,
    EmrCreatePen = 38,
    EmrCreateBrushIndirect = 39,
    EmrEllipse = 42,
    EmrArc = 45,
    EmrChord = 46,
    EmrPie = 47,
    EmrSetArcDirection = 57,
    EmrSelectClipPath = 67,
    EmrExtSelectClipRgn = 75,
    EmrModifyWorldTransform = 36,
    EmrRectangle = 43,
    EmrLineTo = 54,
    EmrBeginPath = 59,
    EmrEndPath = 60,
    EmrCloseFigure = 61,
    EmrFillPath = 62,
    EmrBitBlt = 76,
    EmrStretchDiBits = 81,
    EmrExtCreateFontIndirectW = 82,
    EmrExtTextOutW = 84,
    EmrDeleteObject = 40,
    EmrPolyline = 4,
    EmrPolyBezierTo = 5,
    EmrSetPixelV = 15,
    EmrStrokeAndFillPath = 63,
    EmrStrokePath = 64,
    EmrFillRgn = 71,
    EmrPaintRgn = 74,
    EmrPolyBezier16 = 85,
    EmrPolyBezierTo16 = 88,
    EmrPolylineTo16 = 89,
    EmrCreateDibPatternBrushPt = 94,
    EmrExtCreatePen = 95,
    EmrAlphaBlend = 114,
    EmrTransparentBlt = 116,
    EmrFrameRgn = 72,
    EmrInvertRgn = 73,
    EmrMaskBlt = 78,
    EmrPlgBlt = 79,
    EmrCreateMonoBrush = 93,
    EmrGradientFill = 118,
};

inline constexpr quint32 kStock = 0x80000000u;
inline constexpr quint32 kNullPen = kStock | 8;
inline constexpr quint32 kSourceCopy = 0x00CC0020;
inline constexpr quint32 kPatternCopy = 0x00F00021;

inline quint32 rgb(int r, int g, int b)
{
    return quint32(r) | quint32(g) << 8 | quint32(b) << 16;
}

inline QByteArray words32(std::initializer_list<qint64> values)
{
    ByteWriter out;
    for (const qint64 v : values)
        out.u32(quint32(v));
    return out.data();
}

inline QByteArray words16(std::initializer_list<int> values)
{
    ByteWriter out;
    for (const int v : values)
        out.u16(v);
    return out.data();
}

inline QByteArray floats(std::initializer_list<float> values)
{
    ByteWriter out;
    for (const float f : values) {
        quint32 bits;
        std::memcpy(&bits, &f, sizeof bits);
        out.u32(bits);
    }
    return out.data();
}

inline QByteArray utf16(const QString &text)
{
    ByteWriter out;
    for (const QChar c : text)
        out.u16(c.unicode());
    return out.data();
}

// An enhanced metafile: header, the records added, and an end record.
class Emf
{
public:
    Emf &record(quint32 type, const QByteArray &payload)
    {
        ByteWriter out;
        out.u32(type).u32(quint32(8 + payload.size())).bytes(payload);
        m_records += out.data();
        return *this;
    }
    Emf &record(quint32 type, std::initializer_list<qint64> values) { return record(type, words32(values)); }
    // Records already laid out, each with its type and size.
    Emf &records(const QByteArray &laidOut)
    {
        m_records += laidOut;
        return *this;
    }
    // A record whose size field says `size`, whatever it holds.
    Emf &rawRecord(quint32 type, quint32 size, const QByteArray &payload = {})
    {
        ByteWriter out;
        out.u32(type).u32(size).bytes(payload);
        m_records += out.data();
        return *this;
    }
    Emf &frame(QRect hundredthsMm)
    {
        m_frame = hundredthsMm;
        return *this;
    }
    Emf &bounds(QRect pixels)
    {
        m_bounds = pixels;
        return *this;
    }
    Emf &withoutEof()
    {
        m_eof = false;
        return *this;
    }
    // The size of the object table the header declares.
    Emf &handles(quint16 count)
    {
        m_handles = count;
        return *this;
    }
    Emf &brush(quint32 index, quint32 colour, quint32 style = 0, quint32 hatch = 0)
    {
        return record(EmrCreateBrushIndirect, {index, style, colour, hatch}).record(EmrSelectObject, {index});
    }
    Emf &pen(quint32 index, quint32 colour, qint64 width = 0)
    {
        return record(EmrCreatePen, {index, 0, width, 0, colour}).record(EmrSelectObject, {index});
    }

    QByteArray bytes() const
    {
        QByteArray records = m_records;
        if (m_eof)
            records += words32({EmrEof, 20, 0, 16, 20});
        ByteWriter out;
        out.u32(1).u32(108);
        out.u32(quint32(m_bounds.left())).u32(quint32(m_bounds.top()));
        out.u32(quint32(m_bounds.right())).u32(quint32(m_bounds.bottom()));
        out.u32(quint32(m_frame.left())).u32(quint32(m_frame.top()));
        out.u32(quint32(m_frame.right())).u32(quint32(m_frame.bottom()));
        out.u32(0x464D4520).u32(0x10000).u32(quint32(108 + records.size())).u32(0).u16(m_handles).u16(0);
        out.u32(0).u32(0).u32(0);
        out.u32(960).u32(960).u32(254).u32(254); // a 96 dpi reference device
        out.zeros(108 - out.size());
        out.bytes(records);
        return out.data();
    }

private:
    QByteArray m_records;
    QRect m_frame = QRect(QPoint(0, 0), QPoint(2646, 1323)); // 100 x 50 pixels at 96 dpi
    QRect m_bounds = QRect(0, 0, 100, 50);
    bool m_eof = true;
    quint16 m_handles = 16;
};

// A placeable Windows metafile: placeable header, metafile header, records, end record.
class Wmf
{
public:
    Wmf &record(quint16 function, const QByteArray &payload)
    {
        ByteWriter out;
        out.u32(quint32(3 + payload.size() / 2)).u16(function).bytes(payload);
        m_records += out.data();
        return *this;
    }
    Wmf &record(quint16 function, std::initializer_list<int> values) { return record(function, words16(values)); }
    // Records already laid out, each with its size and function.
    Wmf &records(const QByteArray &laidOut)
    {
        m_records += laidOut;
        return *this;
    }
    Wmf &rawRecord(quint32 sizeWords, quint16 function, const QByteArray &payload = {})
    {
        ByteWriter out;
        out.u32(sizeWords).u16(function).bytes(payload);
        m_records += out.data();
        return *this;
    }
    Wmf &box(QRect logical, int unitsPerInch)
    {
        m_box = logical;
        m_inch = unitsPerInch;
        return *this;
    }
    Wmf &key(quint32 key)
    {
        m_key = key;
        return *this;
    }
    Wmf &checksumOff(int delta)
    {
        m_checksumDelta = delta;
        return *this;
    }
    Wmf &headerType(int type)
    {
        m_type = type;
        return *this;
    }
    Wmf &totalSizeWords(quint32 words)
    {
        m_totalWords = words;
        return *this;
    }
    Wmf &withoutEof()
    {
        m_eof = false;
        return *this;
    }
    // The size of the object table the header declares.
    Wmf &objectTable(quint16 count)
    {
        m_objectTable = count;
        return *this;
    }
    Wmf &brush(quint32 colour, int style = 0)
    {
        return record(0x02FC, words16({style}) + words32({colour}) + words16({0})).record(0x012D, {m_objects++});
    }
    Wmf &pen(quint32 colour, int width = 0, int style = 0)
    {
        return record(0x02FA, words16({style, width, 0}) + words32({colour})).record(0x012D, {m_objects++});
    }

    QByteArray bytes() const
    {
        QByteArray records = m_records;
        if (m_eof)
            records += words16({3, 0, 0});
        ByteWriter placeable;
        placeable.u32(m_key).u16(0);
        placeable.u16(m_box.left()).u16(m_box.top()).u16(m_box.left() + m_box.width());
        placeable.u16(m_box.top() + m_box.height()).u16(m_inch).u32(0);
        quint16 sum = 0;
        for (int i = 0; i < 10; ++i)
            sum ^= quint16(quint8(placeable.data()[2 * i]) | quint8(placeable.data()[2 * i + 1]) << 8);
        placeable.u16(sum + m_checksumDelta);
        const quint32 total = m_totalWords ? m_totalWords : quint32(9 + records.size() / 2);
        placeable.u16(m_type).u16(9).u16(0x0300).u32(total).u16(m_objectTable).u32(64).u16(0);
        placeable.bytes(records);
        return placeable.data();
    }

private:
    QByteArray m_records;
    QRect m_box = QRect(0, 0, 1000, 500);
    int m_inch = 960; // 100 x 50 pixels
    quint32 m_key = 0x9AC6CDD7;
    int m_checksumDelta = 0;
    int m_type = 1;
    quint32 m_totalWords = 0;
    bool m_eof = true;
    int m_objects = 0;
    quint16 m_objectTable = 8;
};

// A 2 x 2 bitmap, 24 bits, bottom-up: red and green on the top row, blue and white below.
inline QByteArray quadDib()
{
    DibSpec spec;
    spec.pixels = rows({QByteArray("\xFF\x00\x00\xFF\xFF\xFF", 6), QByteArray("\x00\x00\xFF\x00\xFF\x00", 6)});
    return dibInfo(spec) + spec.pixels;
}

// StretchDIBits of a bitmap, header and pixels given apart, onto `dest`.
inline QByteArray stretchDiBits(QRect dest, const QByteArray &info, const QByteArray &bits, QSize source)
{
    const qint64 headerBytes = 80;
    return words32({0, 0, 0, 0, dest.x(), dest.y(), 0, 0, source.width(), source.height(), headerBytes, info.size(),
               headerBytes + info.size(), bits.size(), 0, kSourceCopy, dest.width(), dest.height()})
        + info + bits;
}

inline QByteArray stretchDiBits(QRect dest)
{
    const QByteArray dib = quadDib();
    return stretchDiBits(dest, dib.left(40), dib.mid(40), QSize(2, 2));
}

// AlphaBlend and TransparentBlt share StretchBlt's layout: `special` is the
// blend function or the transparent colour.
inline QByteArray blendRecord(
    quint32 special, const QByteArray &info, const QByteArray &bits, QSize source, QRect dest = QRect(0, 0, 100, 50))
{
    return words32({0, 0, 0, 0, dest.x(), dest.y(), dest.width(), dest.height(), special, 0, 0})
        + floats({1, 0, 0, 1, 0, 0})
        + words32({0, 0, 108, info.size(), 108 + info.size(), bits.size(), source.width(), source.height()}) + info
        + bits;
}

inline QByteArray blendRecord(quint32 special, int bitCount, const QByteArray &pixels)
{
    DibSpec spec;
    spec.width = 2;
    spec.height = 1;
    spec.bitCount = quint16(bitCount);
    spec.pixels = row(pixels);
    return blendRecord(special, dibInfo(spec), spec.pixels, QSize(2, 1));
}

// A two-colour bitmap, header and colour table then pixels; `bits` gives its
// rows from the top, a character '1' or '0' a pixel.
inline QByteArray monoDib(const QList<QByteArray> &bits, QRgb zero = qRgb(0, 0, 0), QRgb one = qRgb(255, 255, 255))
{
    DibSpec spec;
    spec.width = qint32(bits.front().size());
    spec.height = qint32(bits.size());
    spec.bitCount = 1;
    spec.palette = {zero, one};
    QList<QByteArray> stored;
    for (qsizetype y = bits.size() - 1; y >= 0; --y) { // bottom row first
        QByteArray packed((bits[y].size() + 7) / 8, '\0');
        for (qsizetype x = 0; x < bits[y].size(); ++x) {
            if (bits[y][x] == '1')
                packed[x / 8] = char(packed[x / 8] | (0x80 >> (x % 8)));
        }
        stored.append(packed);
    }
    spec.pixels = rows(stored);
    return dibInfo(spec) + spec.pixels;
}

// Region data: its 32-byte header, then the rectangles, right and bottom edges outside.
inline QByteArray regionData(const QList<QRect> &rects)
{
    ByteWriter out;
    out.u32(32).u32(1).u32(quint32(rects.size())).u32(quint32(rects.size() * 16)).u32(0).u32(0).u32(0).u32(0);
    for (const QRect &r : rects)
        out.u32(quint32(r.left())).u32(quint32(r.top())).u32(quint32(r.right() + 1)).u32(quint32(r.bottom() + 1));
    return out.data();
}

// A corner of a gradient fill: position and 16-bit colour channels.
inline QByteArray triVertex(QPoint at, QRgb colour)
{
    return ByteWriter()
        .u32(quint32(at.x()))
        .u32(quint32(at.y()))
        .u16(qRed(colour) << 8)
        .u16(qGreen(colour) << 8)
        .u16(qBlue(colour) << 8)
        .u16(0)
        .data();
}

// Gradient fill: mode 0 rectangles left to right, 1 top to bottom, 2 triangles.
inline QByteArray gradientFill(quint32 mode, const QList<QByteArray> &vertices, const QList<QList<quint32>> &shapes)
{
    QByteArray payload = words32({0, 0, 0, 0, vertices.size(), shapes.size(), mode});
    for (const QByteArray &v : vertices)
        payload += v;
    for (const QList<quint32> &shape : shapes) {
        for (const quint32 index : shape)
            payload += words32({index});
    }
    if (mode != 2) // rectangles are followed by a word of padding each
        payload += QByteArray(shapes.size() * 4, '\0');
    return payload;
}

// A bitmap record's fixed part ends at `fixed` bytes from the record's start;
// the source bitmap and the mask bitmap follow, each header then pixels.
struct BlitBitmaps
{
    QByteArray source; // packed: header, colour table, pixels
    qsizetype sourceHeader = 40;
    QByteArray mask;
    qsizetype maskHeader = 48; // a 1-bit header with its two colours
};

// From the source's background colour on: colours and offsets of both bitmaps, then the bitmaps.
inline QByteArray blitOffsets(qint64 fixed, const BlitBitmaps &b, QPoint maskAt, bool withMask)
{
    const qint64 bitsSrc = fixed + b.sourceHeader;
    const qint64 bmiMask = fixed + b.source.size();
    return words32({0, 0, fixed, b.sourceHeader, bitsSrc, b.source.size() - b.sourceHeader, maskAt.x(), maskAt.y(), 0,
               withMask ? bmiMask : 0, withMask ? b.maskHeader : 0, withMask ? bmiMask + b.maskHeader : 0,
               withMask ? b.mask.size() - b.maskHeader : 0})
        + b.source + (withMask ? b.mask : QByteArray());
}

// MaskBlt of a source bitmap with a mask onto `dest`, no stretching.
inline QByteArray maskBlt(QRect dest, quint32 rop4, QPoint source, const BlitBitmaps &b, QPoint maskAt = {})
{
    return words32({0, 0, 0, 0, dest.x(), dest.y(), dest.width(), dest.height(), rop4, source.x(), source.y()})
        + floats({1, 0, 0, 1, 0, 0}) + blitOffsets(128, b, maskAt, !b.mask.isEmpty());
}

// PlgBlt: the source rectangle's upper left, upper right and lower left
// corners land on the three points.
inline QByteArray plgBlt(const std::array<QPoint, 3> &corners, QRect source, const BlitBitmaps &b, QPoint maskAt = {})
{
    QByteArray payload = words32({0, 0, 0, 0});
    for (const QPoint p : corners)
        payload += words32({p.x(), p.y()});
    return payload + words32({source.x(), source.y(), source.width(), source.height()}) + floats({1, 0, 0, 1, 0, 0})
        + blitOffsets(140, b, maskAt, !b.mask.isEmpty());
}

inline QByteArray fontW(int height, const QString &face)
{
    QByteArray name = utf16(face);
    name.resize(64, '\0');
    return words32({1, height, 0, 0, 0, 700, 0, 0}) + name;
}

inline QByteArray textW(QPoint at, const QString &text)
{
    const qint64 offString = 76;
    QByteArray chars = utf16(text);
    chars.resize((chars.size() + 3) / 4 * 4, '\0');
    return words32({0, 0, 0, 0, 1, 0, 0, at.x(), at.y(), text.size(), offString, 0, 0, 0, 0, 0, 0}) + chars;
}

} // namespace zarneko::test
