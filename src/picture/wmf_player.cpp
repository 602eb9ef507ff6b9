// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "picture/wmf_player.h"

#include "base/program_error.h"
#include "picture/free_slots.h"
#include "picture/metafile_bytes.h"
#include "picture/metafile_canvas.h"
#include "picture/metafile_content.h"

#include <QPainter>

#include <cmath>

namespace zarneko {

namespace {

// readLayout refuses any file whose first 32-bit word is not this key.
constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
// The placeable header is the first 22 bytes. readLayout reads the box corners as signed words at
// offsets 6, 8, 10 and 12, the units per inch at 14, and the checksum at 20.
constexpr qint64 kPlaceableSize = 22;
// The metafile header comes next, nine words long, so the first record starts at byte 40. The
// header's size word, at kPlaceableSize + 2, must equal kHeaderSize / 2.
constexpr qint64 kHeaderSize = 18;
// Converts the box from logical units to pixels. For example, a box 2880 units wide at 1440 units
// per inch becomes 2880 * 96 / 1440 = 192 pixels.
constexpr double kPixelsPerInch = 96.0;

// Each of these is the function word at byte 4 of a record. Its high byte gives the record's usual
// parameter count, which stretch relies on. Any function that playRecord does not name is skipped
// by its default case.
enum Record : quint16 {
    Eof = 0x0000,
    SaveDc = 0x001E,
    CreatePalette = 0x00F7,
    SetBkMode = 0x0102,
    SetMapMode = 0x0103,
    SetRop2 = 0x0104,
    SetPolyFillMode = 0x0106,
    SetTextCharExtra = 0x0108,
    RestoreDc = 0x0127,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    DibCreatePatternBrush = 0x0142,
    DeleteObject = 0x01F0,
    CreatePatternBrush = 0x01F9,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetTextJustification = 0x020A,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    OffsetWindowOrg = 0x020F,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    ScaleWindowExt = 0x0410,
    ExcludeClipRect = 0x0415,
    IntersectClipRect = 0x0416,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    SetPixel = 0x041F,
    TextOut = 0x0521,
    PolyPolygon = 0x0538,
    RoundRect = 0x061C,
    PatBlt = 0x061D,
    CreateRegion = 0x06FF,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
    DibBitBlt = 0x0940,
    ExtTextOut = 0x0A32,
    DibStretchBlt = 0x0B41,
    SetDibToDev = 0x0D33,
    StretchDib = 0x0F43,
};

// Every refusal of the file's structure throws this one message. It matches the message that
// kPictureFileTypes gives for emf and wmf files.
[[noreturn]] void notValid()
{
    throw ProgramError("Metafile is not valid");
}

// Computed once by readLayout and then held by reference in the player. objects sizes the object
// table, and eofOffset is the byte offset of the end record where play stops.
struct Layout
{
    QSize size;
    QRectF box; // the placeable header's bounding box, logical units
    quint16 objects = 0;
    qint64 eofOffset = 0;
};

Layout readLayout(ByteView file)
{
    // Both headers must be present, 40 bytes in all, before any of their words is read.
    if (!file.has(0, kPlaceableSize + kHeaderSize) || file.u32(0) != kPlaceableKey)
        notValid();
    // The checksum is the XOR of the first ten 16-bit words, bytes 0 to 19. It must equal the word
    // at byte 20.
    quint16 checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= file.u16(2 * i);
    if (checksum != file.u16(20))
        notValid();
    // The header type must be 1 or 2.
    const quint16 type = file.u16(kPlaceableSize);
    if ((type != 1 && type != 2) || file.u16(kPlaceableSize + 2) != kHeaderSize / 2)
        notValid();

    // The header's own total size is not trusted (common writers get it
    // wrong); the record chain decides, and it must reach its end record.
    qint64 at = kPlaceableSize + kHeaderSize;
    // Each record's first 32-bit word is its length in 16-bit words. The walk ends only at an Eof
    // record whose bytes are all present, so play can later step through the same chain without
    // checking lengths again.
    for (;;) {
        if (!file.has(at, 6))
            notValid();
        // The product is computed in qint64, so even the largest 32-bit word count doubles without
        // overflow.
        const qint64 bytes = qint64(file.u32(at)) * 2;
        // A record shorter than 6 bytes cannot hold its length and function. A length of zero
        // would also leave at unchanged and loop forever.
        if (bytes < 6 || !file.has(at, bytes))
            notValid();
        if (file.u16(at + 4) == Eof)
            break;
        at += bytes;
    }

    Layout layout;
    layout.eofOffset = at;
    // The object count is the word at offset 10 of the metafile header. It sizes both the object
    // table and the free-slot list.
    layout.objects = file.u16(kPlaceableSize + 10);
    const qint64 left = file.i16(6), top = file.i16(8), right = file.i16(10), bottom = file.i16(12);
    const qint64 inch = file.u16(14);
    // A zero units-per-inch value would divide by zero in the size calculation below.
    if (inch == 0)
        notValid();
    // std::abs makes reversed corners give the same size. A side that rounds to zero pixels is
    // refused by the check that follows.
    const qint64 width = std::llround(double(std::abs(right - left)) * kPixelsPerInch / double(inch));
    const qint64 height = std::llround(double(std::abs(bottom - top)) * kPixelsPerInch / double(inch));
    if (width < 1 || height < 1 || width > kMaxMetafilePixels || height > kMaxMetafilePixels)
        notValid();
    layout.size = QSize(int(width), int(height));
    // This constructor keeps the corners in the order stored. A box with right < left therefore
    // has a negative width, and the player copies it unchanged into the starting window extent.
    layout.box = QRectF(QPointF(left, top), QPointF(right, bottom));
    return layout;
}

// Plays the checked record chain into a GdiCanvas, which holds the drawing state and the work
// budget. Created objects live in m_objects at slot indices handed out by m_free. Records then
// refer to objects by those indices.
class WmfPlayer
{
public:
    // The object table and the free-slot list are both sized from the header's object count. An
    // index at or beyond that count is ignored by objectAt.
    WmfPlayer(ByteView file, const Layout &layout, QPainter &painter)
        : m_file(file)
        , m_layout(layout)
        , m_canvas(painter, layout.size, QTransform(), QPointF(1, 1))
        , m_objects(layout.objects)
        , m_free(layout.objects)
    {
        // The bounding box fills the picture until the records set a window
        // of their own; the picture's rectangle stays the viewport throughout.
        GdiState &s = m_canvas.state();
        // Until SetWindowOrg or SetWindowExt arrive, the window is the placeable box and the
        // viewport is the whole picture in pixels.
        s.mapMode = GdiCanvas::Anisotropic;
        s.windowOrg = layout.box.topLeft();
        s.windowExt = QPointF(layout.box.width(), layout.box.height());
        s.viewportExt = QPointF(layout.size.width(), layout.size.height());
    }

    DrawOutcome play()
    {
        qint64 at = kPlaceableSize + kHeaderSize;
        // Each record costs cost::kRecord. When the budget runs out, the loop stops early and play
        // reports CutShort rather than Whole.
        while (at < m_layout.eofOffset && m_canvas.spend(cost::kRecord)) {
            const qint64 bytes = qint64(m_file.u32(at)) * 2;
            playRecord(m_file.u16(at + 4), m_file.mid(at, bytes));
            at += bytes;
        }
        return m_canvas.exhausted() ? DrawOutcome::CutShort : DrawOutcome::Whole;
    }

private:
    // The n-th 16-bit parameter.
    static qint16 p(ByteView r, qint64 n) { return r.i16(6 + 2 * n); }
    // Points are stored y first, so parameter n is y and parameter n + 1 is x.
    static QPointF yx(ByteView r, qint64 n) { return QPointF(p(r, n + 1), p(r, n)); }
    // A rectangle stored bottom, right, top, left from parameter n on.
    static QRectF box(ByteView r, qint64 n)
    {
        // The corners become (left, top) and (right, bottom), without being normalised.
        return QRectF(QPointF(p(r, n + 3), p(r, n + 2)), QPointF(p(r, n + 1), p(r, n)));
    }

    // Each point is an x, y pair of signed words, four bytes per point. For example, a count of 3
    // needs 12 bytes from at. If the record is too short or the budget refuses, an empty list is
    // returned.
    std::vector<QPointF> points(ByteView r, qint64 at, qint64 count)
    {
        if (count < 0 || !r.has(at, count * 4) || !m_canvas.takeItems(count, cost::kPoint))
            return {};
        std::vector<QPointF> result;
        result.reserve(size_t(count));
        for (qint64 i = 0; i < count; ++i)
            result.emplace_back(r.i16(at + 4 * i), r.i16(at + 4 * i + 2));
        return result;
    }

    // The slot search is charged before a slot is taken. If the budget is spent or no slot is
    // free, the object is dropped.
    void create(GdiObject object)
    {
        if (!m_canvas.spend(cost::kSlotSearch))
            return;
        if (const std::optional<int> slot = m_free.take())
            m_objects[size_t(*slot)] = std::move(object);
    }

    // Clears the slot and hands its index back to m_free. An out-of-range index does nothing.
    void remove(qint64 index)
    {
        if (GdiObject *object = objectAt(index)) {
            *object = std::monostate {};
            m_free.release(int(index));
        }
    }

    GdiObject *objectAt(qint64 index)
    {
        return (index >= 0 && index < qint64(m_objects.size())) ? &m_objects[size_t(index)] : nullptr;
    }

    // Offsets count from the record start, including its 6-byte prefix. The flags and character
    // set are bytes 16 to 19. The face name starts at byte 24 and stops at the first zero byte,
    // after 32 bytes, or at the record's end.
    GdiFont font(ByteView r) const
    {
        GdiFont f;
        f.height = p(r, 0);
        f.escapement = p(r, 2);
        f.weight = p(r, 4);
        f.italic = r.u8(16);
        f.underline = r.u8(17);
        f.strikeOut = r.u8(18);
        f.charSet = r.u8(19);
        qint64 length = 0;
        while (length < 32 && r.has(24 + length, 1) && r.u8(24 + length) != 0)
            ++length;
        // The face name is decoded with the font's own character set, not the one currently
        // selected.
        f.face = decodeAnsiText(r.mid(24, length), f.charSet);
        return f;
    }

    void extTextOut(ByteView r)
    {
        // If either option bit is set, a clip or opaque rectangle of four words follows the
        // options. The string then starts at byte 22 instead of 14.
        constexpr quint16 kRectOptions = 0x0002 | 0x0004;
        const QPointF at = yx(r, 0);
        const qint64 count = quint16(p(r, 2));
        const quint16 options = quint16(p(r, 3));
        qint64 stringAt = 14;
        std::optional<QRectF> rect;
        if (options & kRectOptions) {
            rect = QRectF(QPointF(p(r, 4), p(r, 5)), QPointF(p(r, 6), p(r, 7)));
            stringAt += 8;
        }
        // If the record is too short for the string or the budget refuses the characters, the
        // whole record is dropped.
        if (!r.has(stringAt, count) || !m_canvas.takeItems(count, cost::kCharacter))
            return;
        const QString text = decodeAnsiText(r.mid(stringAt, count), m_canvas.state().font.charSet);
        std::vector<double> dx;
        // The string is padded to an even length. For example, with count 5 at byte 14, the
        // spacing array starts at 14 + 5 + 1 = 20. If the record is too short for count words
        // there, dx stays empty.
        const qint64 dxAt = stringAt + count + (count % 2);
        if (r.has(dxAt, count * 2)) {
            dx.reserve(size_t(count));
            for (qint64 i = 0; i < count; ++i)
                dx.push_back(r.i16(dxAt + 2 * i));
        }
        m_canvas.textOut(at, text, dx, options, rect);
    }

    void stretch(ByteView r, quint16 function, quint32 rop)
    {
        // Without a bitmap the record is one word longer than its function
        // says and paints with the brush; the destination is its last four words.
        const qint64 words = r.size() / 2;
        // The high byte of the function is its parameter count. For DibBitBlt (0x0940), a 12-word
        // record has no bitmap, so n = 12 - 7 = 5 and the destination is x = p8, y = p7, width =
        // p6, height = p5.
        if (words == (function >> 8) + 3) {
            const qint64 n = words - 3 - 4;
            m_canvas.patternBlit(QRectF(p(r, n + 3), p(r, n + 2), p(r, n + 1), p(r, n)), rop);
            return;
        }
        if (function == DibBitBlt) {
            // The DIB follows eight parameters, at byte 22. The source has its origin at (p3, p2)
            // and the same size as the destination, so nothing is stretched.
            const ByteView dib = r.mid(22);
            const QRectF dest(p(r, 7), p(r, 6), p(r, 5), p(r, 4));
            m_canvas.stretchBitmap(
                m_canvas.decodeBitmap(dib).image, dest, QRectF(QPointF(p(r, 3), p(r, 2)), dest.size()), rop);
        } else {
            // The DIB follows ten parameters, at byte 26. The destination is taken from parameters
            // 9 down to 6 and the source from 5 down to 2, each as x, y, width, height.
            const ByteView dib = r.mid(26);
            m_canvas.stretchBitmap(m_canvas.decodeBitmap(dib).image, QRectF(p(r, 9), p(r, 8), p(r, 7), p(r, 6)),
                QRectF(p(r, 5), p(r, 4), p(r, 3), p(r, 2)), rop);
        }
    }

    // Each case reads its parameters from byte 6 of its record. Any function without a case falls
    // to the default and is skipped.
    void playRecord(quint16 function, ByteView r)
    {
        GdiState &s = m_canvas.state();
        switch (function) {
        case SetBkColor:
            s.backColour = colourRef(r.u32(6));
            break;
        case SetTextColor:
            s.textColour = colourRef(r.u32(6));
            break;
        case SetBkMode:
            // Only mode 2 makes the background opaque; any other value leaves it transparent.
            s.opaqueBackground = p(r, 0) == 2;
            break;
        case SetMapMode:
            // Only the aspect rule matters here: the window always maps onto the picture.
            s.mapMode = p(r, 0) == GdiCanvas::Isotropic ? GdiCanvas::Isotropic : GdiCanvas::Anisotropic;
            break;
        case SetRop2:
            s.rop2 = quint16(p(r, 0));
            break;
        case SetPolyFillMode:
            // Only mode 2 sets winding fill; any other value clears it.
            s.windingFill = p(r, 0) == 2;
            break;
        case SetTextAlign:
            s.textAlign = quint16(p(r, 0));
            break;
        case SetTextCharExtra:
            s.charExtra = p(r, 0);
            break;
        case SetTextJustification:
            s.breakCount = p(r, 0);
            s.breakExtra = p(r, 1);
            break;
        case SetWindowOrg:
            s.windowOrg = yx(r, 0);
            break;
        case SetWindowExt:
            s.windowExt = yx(r, 0);
            break;
        case OffsetWindowOrg:
            s.windowOrg += yx(r, 0);
            break;
        case ScaleWindowExt:
            if (p(r, 0) != 0 && p(r, 2) != 0)
                s.windowExt = QPointF(s.windowExt.x() * p(r, 3) / p(r, 2), s.windowExt.y() * p(r, 1) / p(r, 0));
            break;
        case MoveTo:
            m_canvas.moveTo(yx(r, 0));
            break;
        case LineTo:
            m_canvas.lineTo(yx(r, 0));
            break;
        case ExcludeClipRect:
            m_canvas.excludeClipRect(box(r, 0));
            break;
        case IntersectClipRect:
            m_canvas.intersectClipRect(box(r, 0));
            break;
        case Arc:
        case Pie:
        case Chord: {
            const auto kind = function == Arc ? GdiCanvas::ArcKind::Arc
                : function == Pie             ? GdiCanvas::ArcKind::Pie
                                              : GdiCanvas::ArcKind::Chord;
            // The bounding box is parameters 4 to 7. The point stored at parameters 2 and 3 is
            // passed before the one at 0 and 1.
            m_canvas.arc(kind, box(r, 4), yx(r, 2), yx(r, 0));
            break;
        }
        case Ellipse:
            m_canvas.ellipse(box(r, 0));
            break;
        case Rectangle:
            m_canvas.rectangle(box(r, 0));
            break;
        case RoundRect:
            // The corner ellipse's width is p1 and its height is p0.
            m_canvas.roundRect(box(r, 2), QSizeF(p(r, 1), p(r, 0)));
            break;
        case PatBlt:
            // The raster operation is the 32-bit value at byte 6. The rectangle is x = p5, y = p4,
            // width = p3, height = p2.
            m_canvas.patternBlit(QRectF(p(r, 5), p(r, 4), p(r, 3), p(r, 2)), r.u32(6));
            break;
        case SaveDc:
            m_canvas.saveState();
            break;
        case RestoreDc:
            m_canvas.restoreState(p(r, 0));
            break;
        case SetPixel:
            // The colour is the 32-bit value at byte 6. The point follows it, at parameters 2 and
            // 3.
            m_canvas.setPixel(yx(r, 2), colourRef(r.u32(6)));
            break;
        case TextOut: {
            const qint64 count = quint16(p(r, 0));
            // The string starts at byte 8 and is padded to an even length, and y then x follow it.
            // For example, count 3 puts y at byte 12 and x at byte 14.
            const qint64 after = 8 + count + (count % 2);
            if (r.has(8, count) && r.has(after, 4) && m_canvas.takeItems(count, cost::kCharacter))
                m_canvas.textOut(QPointF(r.i16(after + 2), r.i16(after)),
                    decodeAnsiText(r.mid(8, count), s.font.charSet), {}, 0, std::nullopt);
            break;
        }
        case ExtTextOut:
            extTextOut(r);
            break;
        case Polygon:
            // The count is p0 and the points start at byte 8. If the points are cut short, an
            // empty list is still drawn as one polygon.
            m_canvas.polyPolygon({points(r, 8, quint16(p(r, 0)))});
            break;
        case Polyline:
            m_canvas.polyline(points(r, 8, quint16(p(r, 0))), false);
            break;
        case PolyPolygon: {
            const qint64 polys = quint16(p(r, 0));
            // Each polygon's point count is a word from byte 8 on. The points of all the polygons
            // follow those counts in order.
            if (!r.has(8, polys * 2))
                break;
            std::vector<std::vector<QPointF>> polygons;
            qint64 at = 8 + polys * 2;
            // For example, two polygons of 3 and 4 points have their counts at bytes 8 and 10. The
            // first polygon's points occupy bytes 12 to 23 and the second's start at 24.
            for (qint64 i = 0; i < polys; ++i) {
                const qint64 count = quint16(r.u16(8 + 2 * i));
                polygons.push_back(points(r, at, count));
                if (polygons.back().size() != size_t(count))
                    return; // the counts promise more points than the record holds
                at += count * 4;
            }
            m_canvas.polyPolygon(polygons);
            break;
        }
        case CreatePenIndirect:
            // The pen colour is read at byte 12, past the third parameter, which is not used here.
            create(GdiPen {quint16(p(r, 0)), double(p(r, 1)), colourRef(r.u32(12)), {}});
            break;
        case CreateBrushIndirect: {
            const quint16 style = quint16(p(r, 0));
            // A style above Hatched becomes the null brush. The colour is read at byte 8 and the
            // hatch word at byte 12.
            create(GdiBrush {style <= GdiBrush::Hatched ? style : quint32(GdiBrush::Null), colourRef(r.u32(8)),
                r.u16(12), {}, {}, false});
            break;
        }
        case DibCreatePatternBrush:
            // The pattern is kept as the raw bytes from byte 10 on. The style is Pattern, and
            // black is only a fixed colour value.
            create(GdiBrush {GdiBrush::Pattern, Qt::black, 0, r.mid(10), {}, false});
            break;
        case CreateFontIndirect:
            create(font(r));
            break;
        case CreatePalette:
        case CreatePatternBrush:
        case CreateRegion:
            // These objects are not drawn, but each still takes a slot. That keeps the indices of
            // later objects matching the slot numbers the records use.
            create(GdiOther {});
            break;
        case SelectObject:
            // An index beyond the table is ignored. A slot that was deleted or never filled still
            // holds an empty object, and that empty object is passed to select.
            if (const GdiObject *object = objectAt(quint16(p(r, 0))))
                m_canvas.select(*object);
            break;
        case DeleteObject:
            remove(quint16(p(r, 0)));
            break;
        case DibBitBlt:
        case DibStretchBlt:
            // The raster operation for both blits is the 32-bit value at byte 6.
            stretch(r, function, r.u32(6));
            break;
        case StretchDib: {
            // The DIB starts at byte 28. The source rectangle is p6 to p3 and the destination is
            // p10 to p7, each as x, y, width, height. fromDibSource maps the source rectangle
            // before the copy.
            const EmbeddedBitmap dib = m_canvas.decodeBitmap(r.mid(28));
            const QRectF source(p(r, 6), p(r, 5), p(r, 4), p(r, 3));
            m_canvas.stretchBitmap(
                dib.image, QRectF(p(r, 10), p(r, 9), p(r, 8), p(r, 7)), dib.fromDibSource(source), r.u32(6));
            break;
        }
        case SetDibToDev: {
            // The DIB starts at byte 24. The source is x = p4, y = p3 with width p6 and height p5.
            // The destination has its origin at (p8, p7) and the source's size, and it is always
            // drawn with kSrcCopy.
            const EmbeddedBitmap dib = m_canvas.decodeBitmap(r.mid(24));
            const QRectF source(p(r, 4), p(r, 3), p(r, 6), p(r, 5));
            m_canvas.stretchBitmap(
                dib.image, QRectF(QPointF(p(r, 8), p(r, 7)), source.size()), dib.fromDibSource(source), kSrcCopy);
            break;
        }
        default:
            break; // records that do not draw, or that this player leaves out
        }
    }

    ByteView m_file;
    // This is a reference, so the Layout given to the constructor must outlive the player.
    const Layout &m_layout;
    GdiCanvas m_canvas;
    std::vector<GdiObject> m_objects;
    FreeSlots m_free;
};

} // namespace

std::shared_ptr<const PictureContent> readPlaceableMetafile(const QByteArray &data)
{
    // The whole file is checked here, once, before any content exists. A file that passes has a
    // chain that play can walk to its end record.
    const Layout layout = readLayout(ByteView(data));
    return std::make_shared<MetafileContent<Layout, WmfPlayer>>(data, layout);
}

} // namespace zarneko
