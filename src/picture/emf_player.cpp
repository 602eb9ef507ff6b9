// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "picture/emf_player.h"

#include "base/program_error.h"
#include "picture/metafile_bytes.h"
#include "picture/metafile_canvas.h"
#include "picture/metafile_content.h"

#include <QPainter>

#include <array>
#include <cmath>

namespace zarneko {

namespace {

// Sits at byte 40 of the header record, where both readLayout and isEnhancedMetafile look for it
// before treating data as a picture.
constexpr quint32 kSignature = 0x464D4520; // " EMF"
// readLayout reads header fields up to byte 87, the last at offset 84, so a shorter header record
// is rejected before any of those fields is read.
constexpr qint64 kMinHeaderSize = 88;
// 96 pixels to the inch over 25.4 millimetres to the inch, about 3.78 pixels a millimetre; it
// turns the frame into picture size and stands in for a device resolution the header does not
// give.
constexpr double kPixelsPerMm = 96.0 / 25.4;
// Set in an object index when it names a stock object; objectOrStock strips it and looks the rest
// up in stockObjects instead of the record's own table.
constexpr quint32 kStockFlag = 0x80000000u;

// Record types as stored in the first four bytes of each record, the record's size following in
// the next four; playRecord switches on them and passes over any type not listed here.
enum Record : quint32 {
    Header = 1,
    PolyBezier = 2,
    Polygon = 3,
    Polyline = 4,
    PolyBezierTo = 5,
    PolylineTo = 6,
    PolyPolyline = 7,
    PolyPolygon = 8,
    SetWindowExtEx = 9,
    SetWindowOrgEx = 10,
    SetViewportExtEx = 11,
    SetViewportOrgEx = 12,
    Eof = 14,
    SetPixelV = 15,
    SetMapMode = 17,
    SetBkMode = 18,
    SetPolyFillMode = 19,
    SetRop2 = 20,
    SetTextAlign = 22,
    SetTextColor = 24,
    SetBkColor = 25,
    MoveToEx = 27,
    ExcludeClipRect = 29,
    IntersectClipRect = 30,
    ScaleViewportExtEx = 31,
    ScaleWindowExtEx = 32,
    SaveDc = 33,
    RestoreDc = 34,
    SetWorldTransform = 35,
    ModifyWorldTransform = 36,
    SelectObject = 37,
    CreatePen = 38,
    CreateBrushIndirect = 39,
    DeleteObject = 40,
    AngleArc = 41,
    Ellipse = 42,
    Rectangle = 43,
    RoundRect = 44,
    Arc = 45,
    Chord = 46,
    Pie = 47,
    LineTo = 54,
    ArcTo = 55,
    PolyDraw = 56,
    SetArcDirection = 57,
    BeginPath = 59,
    EndPath = 60,
    CloseFigure = 61,
    FillPath = 62,
    StrokeAndFillPath = 63,
    StrokePath = 64,
    SelectClipPath = 67,
    AbortPath = 68,
    FillRgn = 71,
    FrameRgn = 72,
    InvertRgn = 73,
    PaintRgn = 74,
    ExtSelectClipRgn = 75,
    BitBlt = 76,
    StretchBlt = 77,
    MaskBlt = 78,
    PlgBlt = 79,
    SetDiBitsToDevice = 80,
    StretchDiBits = 81,
    ExtCreateFontIndirectW = 82,
    ExtTextOutA = 83,
    ExtTextOutW = 84,
    PolyBezier16 = 85,
    Polygon16 = 86,
    Polyline16 = 87,
    PolyBezierTo16 = 88,
    PolylineTo16 = 89,
    PolyPolyline16 = 90,
    PolyPolygon16 = 91,
    PolyDraw16 = 92,
    CreateMonoBrush = 93,
    CreateDibPatternBrushPt = 94,
    ExtCreatePen = 95,
    AlphaBlend = 114,
    TransparentBlt = 116,
    GradientFill = 118,
};

// The stock objects GDI lends by index.
struct StockObject
{
    // Stock index with kStockFlag already removed.
    quint32 index;
    GdiObject object;
};
// Built once, on the first call, as a function-local static; stockObject searches it linearly, and
// an index it does not hold yields an empty object.
const std::array<StockObject, 12> &stockObjects()
{
    static const std::array<StockObject, 12> table = {{
        {0, GdiBrush {GdiBrush::Solid, QColor(255, 255, 255), 0, {}, {}, false}},
        {1, GdiBrush {GdiBrush::Solid, QColor(192, 192, 192), 0, {}, {}, false}},
        {2, GdiBrush {GdiBrush::Solid, QColor(128, 128, 128), 0, {}, {}, false}},
        {3, GdiBrush {GdiBrush::Solid, QColor(64, 64, 64), 0, {}, {}, false}},
        {4, GdiBrush {GdiBrush::Solid, QColor(0, 0, 0), 0, {}, {}, false}},
        {5, GdiBrush {GdiBrush::Null, QColor(0, 0, 0), 0, {}, {}, false}},
        {6, GdiPen {0, 0, QColor(255, 255, 255), {}}},
        {7, GdiPen {0, 0, QColor(0, 0, 0), {}}},
        {8, GdiPen {5, 0, QColor(0, 0, 0), {}}},
        {13, GdiFont {}}, // the system font; the other stock fonts fall back to it
        {18, GdiBrush {GdiBrush::Solid, QColor(255, 255, 255), 0, {}, {}, false}},
        {19, GdiPen {0, 0, QColor(0, 0, 0), {}}},
    }};
    return table;
}

// Indices 10 to 17 all fold to 13, so every stock font becomes the default GdiFont: index 16
// becomes 13. Any other index missing from the table, such as 9 or 20, gives std::monostate.
GdiObject stockObject(quint32 index)
{
    if (index >= 10 && index <= 17)
        index = 13;
    for (const StockObject &stock : stockObjects()) {
        if (stock.index == index)
            return stock.object;
    }
    return std::monostate {};
}

// Every structural check in readLayout ends here; the exception leaves readEnhancedMetafile before
// any content object is made.
[[noreturn]] void notValid()
{
    throw ProgramError("Metafile is not valid");
}

// What readLayout derives once from the header and the record chain and hands to each EmfPlayer:
// picture size, the map from device pixels to picture pixels, the device resolution, the
// object-table size and where the Eof record starts.
struct Layout
{
    QSize size;
    QTransform deviceToPicture;
    QPointF devicePixelsPerMm;
    // At least 1, since slot 0 is never usable (objectAt rejects it) and the table must not be
    // empty.
    quint32 handles = 1;
    qint64 eofOffset = 0;
};

// Two signed 32-bit coordinates, x then y.
QPointF point32(ByteView r, qint64 at)
{
    return QPointF(r.i32(at), r.i32(at + 4));
}

// Stored as left, top, right, bottom and built from two corners, so width is right minus left: 10
// to 30 gives 20.
QRectF rect32(ByteView r, qint64 at)
{
    return QRectF(QPointF(r.i32(at), r.i32(at + 4)), QPointF(r.i32(at + 8), r.i32(at + 12)));
}

Layout readLayout(ByteView file)
{
    Layout layout;
    // The second field of the header record is its size in bytes.
    const qint64 headerSize = file.u32(4);
    // The first record must be of type Header, at least kMinHeaderSize bytes, wholly inside the
    // file, and carry the signature.
    if (file.u32(0) != Header || headerSize < kMinHeaderSize || !file.has(0, headerSize) || file.u32(40) != kSignature)
        notValid();

    // The whole chain must hold together before anything is drawn.
    qint64 at = 0;
    // Walks from record to record by each one's size field until the first Eof record; records
    // after it are never read. A chain that never reaches Eof runs off the end of the file and
    // fails the has() check.
    for (;;) {
        if (!file.has(at, 8))
            notValid();
        const qint64 size = file.u32(at + 4);
        // A size below 8 would leave the walk stuck on one record or short of its own size field.
        if (size < 8 || !file.has(at, size))
            notValid();
        if (file.u32(at) == Eof)
            break;
        at += size;
    }
    // play stops when it reaches this offset, so the Eof record itself is never played, and every
    // record before it is known to lie wholly in the file.
    layout.eofOffset = at;
    // Handle count from the header; a stored 0 still gives one slot.
    layout.handles = qMax<quint32>(1, file.u16(56));

    // Device size in pixels and in millimetres; any non-positive value falls back to 96 dpi.
    // Example: 1920 pixels over 508 mm gives about 3.78 pixels a millimetre.
    const qint64 deviceW = file.i32(72);
    const qint64 deviceH = file.i32(76);
    const qint64 mmW = file.i32(80);
    const qint64 mmH = file.i32(84);
    layout.devicePixelsPerMm = (deviceW > 0 && deviceH > 0 && mmW > 0 && mmH > 0)
        ? QPointF(double(deviceW) / double(mmW), double(deviceH) / double(mmH))
        : QPointF(kPixelsPerMm, kPixelsPerMm);

    // The frame, in hundredths of a millimetre, gives the size at 96 dpi;
    // an empty frame leaves the bounds, in device pixels.
    const qint64 frameL = file.i32(24), frameT = file.i32(28), frameR = file.i32(32), frameB = file.i32(36);
    // 64-bit, so right - left + 1 on 32-bit fields cannot overflow before the range check.
    qint64 width = 0;
    qint64 height = 0;
    if (frameR > frameL && frameB > frameT) {
        // Example: a frame 2540 hundredths of a millimetre wide, 25.4 mm, gives 2540 × 3.78 / 100
        // = 96 pixels; the result is rounded and kept at 1 or more.
        width = qMax<qint64>(1, std::llround(double(frameR - frameL) * kPixelsPerMm / 100.0));
        height = qMax<qint64>(1, std::llround(double(frameB - frameT) * kPixelsPerMm / 100.0));
        const QPointF ppmm = layout.devicePixelsPerMm;
        // The frame in device pixels, at the device's own resolution; the transform moves its
        // top-left corner to the origin and scales it onto the picture size. Example: 2540
        // hundredths at 4 pixels a millimetre is 101.6 device pixels mapped onto 96, a scale of
        // about 0.945.
        const QRectF device(frameL * ppmm.x() / 100.0, frameT * ppmm.y() / 100.0,
            double(frameR - frameL) * ppmm.x() / 100.0, double(frameB - frameT) * ppmm.y() / 100.0);
        layout.deviceToPicture = QTransform::fromTranslate(-device.x(), -device.y())
            * QTransform::fromScale(double(width) / device.width(), double(height) / device.height());
    } else {
        // The bounds are inclusive, hence the + 1: left 0, right 99 gives 100 pixels.
        const qint64 left = file.i32(8), top = file.i32(12), right = file.i32(16), bottom = file.i32(20);
        width = right - left + 1;
        height = bottom - top + 1;
        layout.deviceToPicture = QTransform::fromTranslate(double(-left), double(-top));
    }
    // Catches inverted bounds, which give a width below 1, as well as pictures too large to
    // allocate.
    if (width < 1 || height < 1 || width > kMaxMetafilePixels || height > kMaxMetafilePixels)
        notValid();
    layout.size = QSize(int(width), int(height));
    return layout;
}

// Blend sources keep premultiplied alpha in the fourth byte of 32-bit
// pixels, which plain bitmaps ignore.
// Both keep to the decoded image's own memory: a bitmap may be large.
QImage withSourceAlpha(QImage decoded, ByteView info, ByteView bits)
{
    // Only 32-bit pixels with compression value 0 or 3, read from the bitmap header, carry an
    // alpha byte; anything else, and a null image, returns unchanged.
    if (decoded.isNull() || info.u16(14) != 32 || (info.u32(16) != 0 && info.u32(16) != 3))
        return decoded;
    QImage image = std::move(decoded).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qint64 width = image.width();
    // A positive stored height means rows are kept bottom-up, so image row y reads stored row
    // height-1-y: with 10 rows, row 0 reads stored row 9.
    const bool bottomUp = info.i32(8) > 0;
    for (int y = 0; y < image.height(); ++y) {
        // Rows of 32-bit pixels need no padding, so each stored row is exactly width × 4 bytes.
        const qint64 row = (bottomUp ? image.height() - 1 - y : y) * width * 4;
        // Bits that end early stop the pass; rows not reached keep the colours the decoder gave
        // them.
        if (!bits.has(row, width * 4))
            break;
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (qint64 x = 0; x < width; ++x) {
            const qint64 at = row + 4 * x;
            // Bytes are stored blue, green, red, alpha; each colour is clamped to alpha so
            // premultiplied values stay valid: red 200 under alpha 128 becomes 128.
            const int alpha = bits.u8(at + 3);
            line[x] = qRgba(qMin<int>(bits.u8(at + 2), alpha), qMin<int>(bits.u8(at + 1), alpha),
                qMin<int>(bits.u8(at), alpha), alpha);
        }
    }
    return image;
}

// Pixels whose colour matches `key` in their low 24 bits become 0, fully transparent, whatever
// their alpha; converting to non-premultiplied ARGB32 first makes 0 mean transparent black.
QImage withoutColour(QImage decoded, QRgb key)
{
    if (decoded.isNull())
        return decoded;
    QImage image = std::move(decoded).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0x00FFFFFF) == (key & 0x00FFFFFF))
                line[x] = 0;
        }
    }
    return image;
}

// Leaves out the pixels whose mask bit is 0: `mask` as GdiCanvas::decodeMono
// gives it, `maskAt` the mask pixel under the image's pixel `origin`.
QImage withMask(QImage decoded, const QImage &mask, QPoint maskAt, QPoint origin)
{
    if (decoded.isNull() || mask.isNull())
        return decoded;
    QImage image = std::move(decoded).convertToFormat(QImage::Format_ARGB32);
    // Maps an image pixel to its mask pixel: maskAt (5,5) with origin (2,3) makes image pixel
    // (0,0) read mask pixel (3,2).
    const QPoint shift = maskAt - origin;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QPoint at(x + shift.x(), y + shift.y());
            // Pixels outside the mask count as 0 bits; a black mask pixel is a 0 bit, since mask()
            // decodes 0 bits as black.
            if (!mask.rect().contains(at) || (mask.pixel(at) & 0xFFFFFF) == 0)
                line[x] = 0;
        }
    }
    return image;
}

// Plays one draw of a file whose chain readLayout has checked, turning each record into GdiCanvas
// calls and keeping the file's object table; every cost goes through the canvas, whose budget
// decides where the draw stops.
class EmfPlayer
{
public:
    // Keeps a reference to `layout`, which must outlive the player; the object table starts with
    // one empty slot per header handle.
    EmfPlayer(ByteView file, const Layout &layout, QPainter &painter)
        : m_file(file)
        , m_layout(layout)
        , m_canvas(painter, layout.size, layout.deviceToPicture, layout.devicePixelsPerMm)
        , m_objects(layout.handles)
    { }

    // Each record is charged kRecord before it is played, and the loop ends at eofOffset or at the
    // first refused charge. Sizes are read unchecked because readLayout proved every record up to
    // eofOffset lies in the file. A draw is CutShort when any charge failed, including one made
    // inside a record.
    DrawOutcome play()
    {
        qint64 at = 0;
        while (at < m_layout.eofOffset && m_canvas.spend(cost::kRecord)) {
            const qint64 size = m_file.u32(at + 4);
            playRecord(m_file.u32(at), m_file.mid(at, size));
            at += size;
        }
        return m_canvas.exhausted() ? DrawOutcome::CutShort : DrawOutcome::Whole;
    }

private:
    // Points of a poly record; empty when the count does not fit the record
    // or the points cannot be afforded.
    std::vector<QPointF> points(ByteView r, qint64 countAt, qint64 firstAt, bool small)
    {
        // The count is checked against the record before anything is charged, so a huge count in a
        // short record costs nothing; the 64-bit product cannot overflow for a 32-bit count.
        const qint64 count = r.u32(countAt);
        const qint64 step = small ? 4 : 8;
        if (!r.has(firstAt, count * step) || !m_canvas.takeItems(count, cost::kPoint))
            return {};
        std::vector<QPointF> result;
        // The count is bounded by the record's size here, so reserving it cannot ask for more than
        // the record holds.
        result.reserve(size_t(count));
        for (qint64 i = 0; i < count; ++i) {
            const qint64 at = firstAt + i * step;
            // The 16-bit forms store signed 16-bit coordinates, 4 bytes a point.
            result.emplace_back(small ? QPointF(r.i16(at), r.i16(at + 2)) : point32(r, at));
        }
        return result;
    }

    std::vector<std::vector<QPointF>> polyPoints(ByteView r, bool small)
    {
        // Layout: polygon count at 24, total point count at 28, one 32-bit count per polygon from
        // 32, then all points in order.
        const qint64 polys = r.u32(24);
        const qint64 total = r.u32(28);
        const qint64 step = small ? 4 : 8;
        const qint64 firstPoint = 32 + polys * 4;
        // Counts and points are charged together before any point is read.
        if (!r.has(32, polys * 4) || !r.has(firstPoint, total * step)
            || !m_canvas.takeItems(polys + total, cost::kPoint))
            return {};
        std::vector<std::vector<QPointF>> result;
        qint64 next = 0;
        for (qint64 p = 0; p < polys; ++p) {
            const qint64 count = r.u32(32 + p * 4);
            // A polygon whose count runs past the total throws away the whole record: with a total
            // of 5, counts 3 and 4 fail on the second.
            if (count > total - next)
                return {};
            std::vector<QPointF> polygon;
            polygon.reserve(size_t(count));
            for (qint64 i = 0; i < count; ++i, ++next) {
                const qint64 at = firstPoint + next * step;
                polygon.emplace_back(small ? QPointF(r.i16(at), r.i16(at + 2)) : point32(r, at));
            }
            result.push_back(std::move(polygon));
        }
        return result;
    }

    // Index 0 and indices past the table give null, so creating, deleting or looking up such a
    // slot does nothing.
    GdiObject *objectAt(quint32 index) { return (index > 0 && index < m_objects.size()) ? &m_objects[index] : nullptr; }

    void create(quint32 index, GdiObject object)
    {
        // Creating into an occupied slot replaces what was there.
        if (GdiObject *slot = objectAt(index))
            *slot = std::move(object);
    }

    // Charges going over a decoded bitmap's pixels once more.
    bool secondPass(const QImage &image)
    {
        // Example: a 100 × 100 bitmap costs 10 000 × 28 = 280 000 units; a null image costs
        // nothing and passes.
        return m_canvas.spend(qint64(image.width()) * image.height() * cost::kDecodedPixel);
    }

    EmbeddedBitmap bitmap(ByteView r, qint64 infoAt, qint64 bitsAt)
    {
        // Header and bits are each given as an offset and size pair inside the record, at infoAt
        // and bitsAt.
        return m_canvas.decodeBitmap(r.mid(r.u32(infoAt), r.u32(infoAt + 4)), r.mid(r.u32(bitsAt), r.u32(bitsAt + 4)));
    }

    // A mask bitmap of a block transfer, white where its bits are 1; null when the record has none.
    EmbeddedBitmap mask(ByteView r, qint64 infoAt, qint64 bitsAt)
    {
        // A mask header size of 0 means the record carries no mask.
        if (r.u32(infoAt + 4) == 0)
            return {};
        // 0 bits decode black and 1 bits white, the colours withMask reads as leave-out and keep.
        return m_canvas.decodeMono(r.mid(r.u32(infoAt), r.u32(infoAt + 4)), r.mid(r.u32(bitsAt), r.u32(bitsAt + 4)),
            qRgb(0, 0, 0), qRgb(255, 255, 255));
    }

    // Rectangles or triangles shaded between the colours of their corners.
    void gradientFill(ByteView r)
    {
        constexpr qint64 kVerticesAt = 36;
        constexpr qint64 kVertexBytes = 16;
        constexpr quint32 kTriangles = 2;
        const qint64 vertices = r.u32(24);
        const qint64 shapes = r.u32(28);
        const quint32 mode = r.u32(32);
        // Rectangles name two corner vertices and triangles three; a mode above 2 is rejected, and
        // mode 1 passes true to gradientRect.
        const qint64 corners = mode == kTriangles ? 3 : 2;
        const qint64 indexesAt = kVerticesAt + vertices * kVertexBytes;
        // Both arrays must lie in the record, and vertices and corners are charged, before any
        // shape is drawn.
        if (mode > kTriangles || !r.has(kVerticesAt, vertices * kVertexBytes) || !r.has(indexesAt, shapes * corners * 4)
            || !m_canvas.takeItems(vertices + shapes * corners, cost::kPoint))
            return;
        // Colours are 16 bits a channel, of which GDI uses the high byte; alpha is ignored.
        const auto vertex = [&](quint32 index) {
            const qint64 at = kVerticesAt + qint64(index) * kVertexBytes;
            return GdiCanvas::GradientVertex {
                point32(r, at), QColor(r.u16(at + 8) >> 8, r.u16(at + 10) >> 8, r.u16(at + 12) >> 8)};
        };
        // Stops between shapes once a shape has used up the budget.
        for (qint64 i = 0; i < shapes && !m_canvas.exhausted(); ++i) {
            const qint64 at = indexesAt + i * corners * 4;
            const quint32 a = r.u32(at), b = r.u32(at + 4), c = r.u32(at + 8);
            // An index past the vertex array skips that shape alone.
            if (a >= vertices || b >= vertices || (mode == kTriangles && c >= vertices))
                continue;
            if (mode == kTriangles)
                m_canvas.gradientTriangle({vertex(a), vertex(b), vertex(c)});
            else
                m_canvas.gradientRect(vertex(a), vertex(b), mode == 1);
        }
    }

    // A bitmap onto a parallelogram: its corners take the source's upper
    // left, upper right and lower left; a mask leaves out its 0 bits.
    void plgBlt(ByteView r)
    {
        const QPointF p0 = point32(r, 24), p1 = point32(r, 32), p2 = point32(r, 40);
        const QRectF source(r.i32(48), r.i32(52), r.i32(56), r.i32(60));
        // A zero-sized source would divide by zero in the transform below.
        if (source.width() == 0 || source.height() == 0)
            return;
        QImage image = bitmap(r, 96, 104).image;
        const QImage bits = mask(r, 124, 132).image;
        // The mask costs a second pass over the bitmap's pixels, charged before it is applied.
        if (!bits.isNull() && secondPass(image))
            image = withMask(std::move(image), bits, QPoint(r.i32(112), r.i32(116)), source.topLeft().toPoint());
        // Each source pixel step along x moves by (p1 - p0) / width, along y by (p2 - p0) /
        // height. Example: source 0,0,10,10 with p0 (0,0), p1 (20,0), p2 (0,5) gives m11 2 and m22
        // 0.5, so source (10,0) lands on (20,0).
        const double m11 = (p1.x() - p0.x()) / source.width(), m12 = (p1.y() - p0.y()) / source.width();
        const double m21 = (p2.x() - p0.x()) / source.height(), m22 = (p2.y() - p0.y()) / source.height();
        // The translation puts the source's top-left corner on p0.
        const QTransform place(m11, m12, m21, m22, p0.x() - source.x() * m11 - source.y() * m21,
            p0.y() - source.x() * m12 - source.y() * m22);
        m_canvas.placeBitmap(image, place, source, kSrcCopy);
    }

    // A pen of the extended kind, with its own dash pattern when it has one.
    static GdiPen extendedPen(ByteView r)
    {
        constexpr quint32 kGeometric = 0x00010000;
        constexpr quint32 kUserStyle = 7;
        constexpr qint64 kMostDashes = 16; // as many as GDI takes
        const quint32 style = r.u32(28);
        // A null brush makes the pen style 5, the style stock object 8 carries.
        const bool hollow = r.u32(36) == GdiBrush::Null;
        // Only geometric pens keep their stored width; others get width 0.
        GdiPen pen {hollow ? 5u : style, (style & kGeometric) ? double(r.u32(32)) : 0.0, colourRef(r.u32(40)), {}};
        // Dash entries past 16 are ignored.
        const qint64 entries = std::min<qint64>(r.u32(48), kMostDashes);
        // Dashes are read only for the user style and only when every kept entry lies in the
        // record; otherwise the list stays empty.
        if ((style & 0x0F) == kUserStyle && r.has(52, entries * 4)) {
            for (qint64 i = 0; i < entries; ++i)
                pen.dashes.push_back(r.u32(52 + 4 * i));
        }
        return pen;
    }

    // Face names are up to 32 UTF-16 units and end at the first 0.
    GdiFont font(ByteView r) const
    {
        GdiFont f;
        f.height = r.i32(12);
        f.escapement = r.i32(20);
        f.weight = r.i32(28);
        f.italic = r.u8(32);
        f.underline = r.u8(33);
        f.strikeOut = r.u8(34);
        f.charSet = r.u8(35);
        for (int i = 0; i < 32; ++i) {
            const char16_t c = r.u16(40 + 2 * i);
            if (c == 0)
                break;
            f.face.append(QChar(c));
        }
        return f;
    }

    void text(ByteView r, bool wide)
    {
        // With this option the spacing array holds x and y pairs, so its stride is 8 and only each
        // x is read.
        constexpr quint32 kPdy = 0x2000;
        const qint64 count = r.u32(44);
        const qint64 offString = r.u32(48);
        const quint32 options = r.u32(52);
        // The string must lie in the record, and every character is charged kCharacter, before
        // decoding starts.
        if (!r.has(offString, count * (wide ? 2 : 1)) || !m_canvas.takeItems(count, cost::kCharacter))
            return;
        QString string;
        if (wide) {
            string.reserve(count);
            for (qint64 i = 0; i < count; ++i)
                string.append(QChar(char16_t(r.u16(offString + 2 * i))));
        } else {
            // 8-bit text is decoded with the character set of the currently selected font.
            string = decodeAnsiText(r.mid(offString, count), m_canvas.state().font.charSet);
        }
        std::vector<double> dx;
        const qint64 offDx = r.u32(72);
        const qint64 stride = (options & kPdy) ? 8 : 4;
        // An offset of 0, or an array that does not fit, leaves dx empty.
        if (offDx != 0 && r.has(offDx, count * stride)) {
            dx.reserve(size_t(count));
            for (qint64 i = 0; i < count; ++i)
                dx.push_back(r.i32(offDx + i * stride));
        }
        // Reference point at 36, bounding rectangle at 56, both in logical units.
        m_canvas.textOut(point32(r, 36), string, dx, options, rect32(r, 56));
    }

    // The rectangles of region data: a 32-byte header, then the rectangles.
    std::vector<QRectF> regionRects(ByteView r, qint64 sizeAt, qint64 dataAt)
    {
        // Data size and data are at separate offsets because the records place them differently;
        // the rectangle count sits 8 bytes into the data's header.
        const qint64 dataSize = r.u32(sizeAt);
        const ByteView data = r.mid(dataAt, dataSize);
        const qint64 count = data.u32(8);
        std::vector<QRectF> rects;
        // Data shorter than its 32-byte header, or a count that does not fit, gives no rectangles.
        if (dataSize >= 32 && data.has(32, count * 16) && m_canvas.takeItems(count, cost::kClipRectPass)) {
            rects.reserve(size_t(count));
            for (qint64 i = 0; i < count; ++i)
                rects.push_back(rect32(data, 32 + 16 * i));
        }
        return rects;
    }

    // Fills or frames a region with a brush of its own, leaving the selected one as it was.
    void paintRegion(
        const std::vector<QRectF> &rects, std::optional<quint32> brushIndex, std::optional<QSizeF> frame = std::nullopt)
    {
        // The selected brush is swapped for the region's own and put back after drawing; an index
        // that names no brush draws nothing and leaves the selection untouched.
        GdiState &s = m_canvas.state();
        const GdiBrush selected = s.brush;
        if (brushIndex) {
            const GdiObject object = objectOrStock(*brushIndex);
            const auto *brush = std::get_if<GdiBrush>(&object);
            if (!brush)
                return;
            s.brush = *brush;
        }
        if (frame)
            m_canvas.frameRects(rects, *frame);
        else
            m_canvas.fillRects(rects);
        s.brush = selected;
    }

    // Returns a copy, empty for an unknown or unused index.
    GdiObject objectOrStock(quint32 index)
    {
        if (index & kStockFlag)
            return stockObject(index & ~kStockFlag);
        const GdiObject *object = objectAt(index);
        return object ? *object : GdiObject();
    }

    void selectIndex(quint32 index) { m_canvas.select(objectOrStock(index)); }

    // Six floats in the order m11, m12, m21, m22, dx, dy, which matches QTransform's constructor.
    QTransform xform(ByteView r, qint64 at) const
    {
        return QTransform(r.f32(at), r.f32(at + 4), r.f32(at + 8), r.f32(at + 12), r.f32(at + 16), r.f32(at + 20));
    }

    void playRecord(quint32 type, ByteView r)
    {
        GdiState &s = m_canvas.state();
        switch (type) {
        case PolyBezier:
        case PolyBezier16:
            m_canvas.polyBezier(points(r, 24, 28, type == PolyBezier16), false);
            break;
        case PolyBezierTo:
        case PolyBezierTo16:
            m_canvas.polyBezier(points(r, 24, 28, type == PolyBezierTo16), true);
            break;
        case Polygon:
        case Polygon16:
            m_canvas.polyPolygon({points(r, 24, 28, type == Polygon16)});
            break;
        case Polyline:
        case Polyline16:
            m_canvas.polyline(points(r, 24, 28, type == Polyline16), false);
            break;
        case PolylineTo:
        case PolylineTo16:
            m_canvas.polyline(points(r, 24, 28, type == PolylineTo16), true);
            break;
        case PolyDraw:
        case PolyDraw16: {
            const std::vector<QPointF> list = points(r, 24, 28, type == PolyDraw16);
            // Point types follow the points, 28 + count × step bytes in; when the points could not
            // be read, the view starts at 28.
            m_canvas.polyDraw(list, r.mid(28 + qint64(list.size()) * (type == PolyDraw16 ? 4 : 8)));
            break;
        }
        case PolyPolyline:
        case PolyPolyline16:
            m_canvas.polyPolyline(polyPoints(r, type == PolyPolyline16));
            break;
        case PolyPolygon:
        case PolyPolygon16:
            m_canvas.polyPolygon(polyPoints(r, type == PolyPolygon16));
            break;
        case SetWindowExtEx:
            s.windowExt = point32(r, 8);
            break;
        case SetWindowOrgEx:
            s.windowOrg = point32(r, 8);
            break;
        case SetViewportExtEx:
            s.viewportExt = point32(r, 8);
            break;
        case SetViewportOrgEx:
            s.viewportOrg = point32(r, 8);
            break;
        case ScaleViewportExtEx:
        case ScaleWindowExtEx: {
            // Numerator and denominator pairs are x at 8 and 12, y at 16 and 20; a zero
            // denominator leaves the extent as it was. Example: extent 100 scaled 3 / 2 becomes
            // 150.
            if (r.i32(12) == 0 || r.i32(20) == 0)
                break;
            QPointF &ext = type == ScaleViewportExtEx ? s.viewportExt : s.windowExt;
            ext = QPointF(ext.x() * r.i32(8) / r.i32(12), ext.y() * r.i32(16) / r.i32(20));
            break;
        }
        case SetMapMode:
            // Map modes outside the canvas's range are ignored.
            if (r.u32(8) >= GdiCanvas::Text && r.u32(8) <= GdiCanvas::Anisotropic)
                s.mapMode = int(r.u32(8));
            break;
        case SetBkMode:
            // 2 means opaque; any other value means transparent.
            s.opaqueBackground = r.u32(8) == 2;
            break;
        case SetPolyFillMode:
            // 2 means winding; any other value means alternate.
            s.windingFill = r.u32(8) == 2;
            break;
        case SetRop2:
            s.rop2 = r.u32(8);
            break;
        case SetTextAlign:
            s.textAlign = r.u32(8);
            break;
        case SetTextColor:
            s.textColour = colourRef(r.u32(8));
            break;
        case SetBkColor:
            s.backColour = colourRef(r.u32(8));
            break;
        case SetArcDirection:
            s.clockwiseArcs = r.u32(8) == 2;
            break;
        case MoveToEx:
            m_canvas.moveTo(point32(r, 8));
            break;
        case LineTo:
            m_canvas.lineTo(point32(r, 8));
            break;
        case SetPixelV:
            m_canvas.setPixel(point32(r, 8), colourRef(r.u32(16)));
            break;
        case ExcludeClipRect:
            m_canvas.excludeClipRect(rect32(r, 8));
            break;
        case IntersectClipRect:
            m_canvas.intersectClipRect(rect32(r, 8));
            break;
        case ExtSelectClipRgn:
            m_canvas.selectClipRects(regionRects(r, 8, 16), int(r.u32(12)));
            break;
        case FillRgn:
            paintRegion(regionRects(r, 24, 32), r.u32(28));
            break;
        case PaintRgn:
            paintRegion(regionRects(r, 24, 28), std::nullopt);
            break;
        case FrameRgn:
            paintRegion(regionRects(r, 24, 40), r.u32(28), QSizeF(r.i32(32), r.i32(36)));
            break;
        case InvertRgn:
            m_canvas.invertRects(regionRects(r, 24, 28));
            break;
        case SaveDc:
            m_canvas.saveState();
            break;
        case RestoreDc:
            m_canvas.restoreState(r.i32(8));
            break;
        case SetWorldTransform:
            m_canvas.setWorldTransform(xform(r, 8));
            break;
        case ModifyWorldTransform: {
            const QTransform x = xform(r, 8);
            switch (r.u32(32)) {
            // Mode 1 resets to identity and mode 4 replaces outright.
            case 1:
                m_canvas.setWorldTransform(QTransform());
                break;
            case 2: // the new transform applies first
                m_canvas.setWorldTransform(x * s.world);
                break;
            // The current transform applies first, then the new one.
            case 3:
                m_canvas.setWorldTransform(s.world * x);
                break;
            case 4:
                m_canvas.setWorldTransform(x);
                break;
            default:
                break;
            }
            break;
        }
        case SelectObject:
            selectIndex(r.u32(8));
            break;
        case DeleteObject:
            // Deleting empties the slot; later selects of that index get an empty object.
            if (GdiObject *object = objectAt(r.u32(8)))
                *object = std::monostate {};
            break;
        case CreatePen:
            // Style at 12, width from the x field at 16, colour at 24.
            create(r.u32(8), GdiPen {r.u32(12), double(r.i32(16)), colourRef(r.u32(24)), {}});
            break;
        case ExtCreatePen:
            create(r.u32(8), extendedPen(r));
            break;
        case CreateBrushIndirect: {
            const quint32 style = r.u32(12);
            create(r.u32(8),
                GdiBrush {style <= GdiBrush::Hatched ? style : quint32(GdiBrush::Null), colourRef(r.u32(16)), r.u32(20),
                    {}, {}, false});
            break;
        }
        case CreateMonoBrush:
        case CreateDibPatternBrushPt:
            create(r.u32(8),
                GdiBrush {GdiBrush::Pattern, Qt::black, 0, r.mid(r.u32(16), r.u32(20)), r.mid(r.u32(24), r.u32(28)),
                    type == CreateMonoBrush});
            break;
        case ExtCreateFontIndirectW:
            create(r.u32(8), font(r));
            break;
        case Rectangle:
            m_canvas.rectangle(rect32(r, 8));
            break;
        case RoundRect:
            m_canvas.roundRect(rect32(r, 8), QSizeF(r.i32(24), r.i32(28)));
            break;
        case Ellipse:
            m_canvas.ellipse(rect32(r, 8));
            break;
        case Arc:
        case ArcTo:
        case Chord:
        case Pie: {
            // All four share one record layout: bounding box, then start and end points.
            const auto kind = type == Arc ? GdiCanvas::ArcKind::Arc
                : type == ArcTo           ? GdiCanvas::ArcKind::ArcTo
                : type == Chord           ? GdiCanvas::ArcKind::Chord
                                          : GdiCanvas::ArcKind::Pie;
            m_canvas.arc(kind, rect32(r, 8), point32(r, 24), point32(r, 32));
            break;
        }
        case AngleArc:
            m_canvas.angleArc(point32(r, 8), r.u32(16), r.f32(20), r.f32(24));
            break;
        case BeginPath:
            m_canvas.beginPath();
            break;
        case EndPath:
            m_canvas.endPath();
            break;
        case CloseFigure:
            m_canvas.closeFigure();
            break;
        case AbortPath:
            m_canvas.abortPath();
            break;
        case FillPath:
            m_canvas.fillPath(true, false);
            break;
        case StrokePath:
            m_canvas.fillPath(false, true);
            break;
        case StrokeAndFillPath:
            m_canvas.fillPath(true, true);
            break;
        case SelectClipPath:
            m_canvas.selectClipPath(int(r.u32(8)));
            break;
        case ExtTextOutA:
        case ExtTextOutW:
            text(r, type == ExtTextOutW);
            break;
        case BitBlt:
        case StretchBlt: {
            const QRectF dest(r.i32(24), r.i32(28), r.i32(32), r.i32(36));
            const quint32 rop = r.u32(40);
            // A source header size of 0 means there is no source bitmap.
            if (r.u32(88) == 0) { // no source bitmap: the brush alone
                m_canvas.patternBlit(dest, rop);
                break;
            }
            // BitBlt never stretches, so its source takes the destination's size.
            const QSizeF sourceSize = type == StretchBlt ? QSizeF(r.i32(100), r.i32(104)) : dest.size();
            m_canvas.stretchBitmap(
                bitmap(r, 84, 92).image, dest, QRectF(QPointF(r.i32(44), r.i32(48)), sourceSize), rop);
            break;
        }
        case MaskBlt: {
            const QRectF dest(r.i32(24), r.i32(28), r.i32(32), r.i32(36));
            const quint32 rop4 = r.u32(40);
            if (r.u32(88) == 0) { // no source bitmap: the brush alone
                // The low 24 bits of the four-part raster code are its foreground operation.
                m_canvas.patternBlit(dest, rop4 & 0x00FFFFFF);
                break;
            }
            m_canvas.maskBlit(bitmap(r, 84, 92).image, mask(r, 112, 120).image, QPoint(r.i32(100), r.i32(104)), dest,
                QRectF(QPointF(r.i32(44), r.i32(48)), dest.size()), rop4);
            break;
        }
        case PlgBlt:
            plgBlt(r);
            break;
        case GradientFill:
            gradientFill(r);
            break;
        case AlphaBlend: {
            // The raster operation field holds the blend: constant alpha in
            // its third byte, and whether the pixels carry their own alpha.
            const quint32 blend = r.u32(40);
            const QRectF dest(r.i32(24), r.i32(28), r.i32(32), r.i32(36));
            const QRectF source(r.i32(44), r.i32(48), r.i32(100), r.i32(104));
            QImage image = bitmap(r, 84, 92).image;
            // Bit 24 of the blend says the pixels carry their own alpha, applied only when the
            // extra pass is affordable.
            if ((blend & 0x01000000) && secondPass(image))
                image = withSourceAlpha(std::move(image), r.mid(r.u32(84), r.u32(88)), r.mid(r.u32(92), r.u32(96)));
            // Constant alpha 0 to 255 becomes an opacity 0 to 1: 128 gives about 0.5.
            m_canvas.stretchBitmap(image, dest, source, kSrcCopy, ((blend >> 16) & 0xFF) / 255.0);
            break;
        }
        case TransparentBlt: {
            // Here the raster operation field holds the colour to leave out.
            const QRectF dest(r.i32(24), r.i32(28), r.i32(32), r.i32(36));
            const QRectF source(r.i32(44), r.i32(48), r.i32(100), r.i32(104));
            QImage image = bitmap(r, 84, 92).image;
            // Nothing is drawn when the pass that removes the colour cannot be afforded.
            if (secondPass(image))
                m_canvas.stretchBitmap(
                    withoutColour(std::move(image), colourRef(r.u32(40)).rgb()), dest, source, kSrcCopy);
            break;
        }
        case StretchDiBits: {
            const EmbeddedBitmap dib = bitmap(r, 48, 56);
            const QRectF source(r.i32(32), r.i32(36), r.i32(40), r.i32(44));
            // Destination at 24 and 28 with size at 72 and 76, raster operation at 68; the source
            // rectangle passes through fromDibSource.
            m_canvas.stretchBitmap(
                dib.image, QRectF(r.i32(24), r.i32(28), r.i32(72), r.i32(76)), dib.fromDibSource(source), r.u32(68));
            break;
        }
        case SetDiBitsToDevice: {
            const EmbeddedBitmap dib = bitmap(r, 48, 56);
            const QRectF source(r.i32(32), r.i32(36), r.i32(40), r.i32(44));
            // SetDiBitsToDevice never stretches: the destination takes the source's size.
            m_canvas.stretchBitmap(
                dib.image, QRectF(QPointF(r.i32(24), r.i32(28)), source.size()), dib.fromDibSource(source), kSrcCopy);
            break;
        }
        default:
            break; // records that do not draw, or that this player leaves out
        }
    }

    ByteView m_file;
    const Layout &m_layout;
    GdiCanvas m_canvas;
    // Slots indexed by object handle; slot 0 stays empty.
    std::vector<GdiObject> m_objects;
};

} // namespace

// A quick check of size, first record type and signature alone; readLayout does the full
// validation.
bool isEnhancedMetafile(const QByteArray &data)
{
    const ByteView file(data);
    return file.size() > 100 && file.u32(0) == Header && file.u32(40) == kSignature;
}

std::shared_ptr<const PictureContent> readEnhancedMetafile(const QByteArray &data)
{
    // Throws before any content object is made when the header or chain is not valid.
    Layout layout = readLayout(ByteView(data));
    // The content keeps the data and layout, which every later EmfPlayer draws from.
    return std::make_shared<MetafileContent<Layout, EmfPlayer>>(data, std::move(layout));
}

} // namespace zarneko
