// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "picture/metafile_canvas.h"

#include "picture/decode_error.h"
#include "picture/dib.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cmath>

namespace zarneko {

namespace {

// saveState stops keeping states beyond this depth but still charges for them. A restore then
// counts only from the states actually kept.
constexpr int kMaxSavedStates = 4096;
// These are pen line styles, the low four bits of the pen's style. Style 5 gives no pen at all.
// Style 7 takes its dash lengths from the pen's own list.
constexpr quint32 kNullPen = 5;
constexpr quint32 kUserStyle = 7;
// When this bit of the pen style is set, user dash lengths are measured in logical units. When it
// is clear, they are measured in reference-device pixels.
constexpr quint32 kGeometricPen = 0x00010000;
// Under this mix mode, prepare, strokeShape, fillPixelCost and the cost model all treat a drawing
// as painting nothing.
constexpr quint32 kNopRop2 = 11;
// Region rectangles of more points than this are cut to their bounding box:
// cutting a long outline to the picture costs far more than it is worth.
constexpr qsizetype kMaxExactPoints = 4096;
// Path elements an outlined glyph is reckoned to add.
constexpr qint64 kGlyphElements = 64;

// Logical units per millimetre of the fixed mapping modes, LoMetric to Twips.
constexpr std::array<double, 5> kUnitsPerMm = {10.0, 100.0, 100.0 / 25.4, 1000.0 / 25.4, 1440.0 / 25.4};

// The brush's hatch number indexes this table. currentBrush fills with a solid pattern for any
// hatch past the last entry.
constexpr std::array<Qt::BrushStyle, 6> kHatches
    = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};

// The pen's low style nibble indexes this table. The entry for the user style is solid until
// currentPen replaces it with the pen's dash list.
constexpr std::array<Qt::PenStyle, 9> kLineStyles = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
    Qt::DashDotDotLine, Qt::NoPen, Qt::SolidLine, Qt::SolidLine, Qt::DotLine};

// Raster operations by their index, the third byte of the code: what the
// operation paints from the source pixel (or the brush), and the painter mode
// that combines it with what is there on devices that have raster
// operations. `identity` leaves what is there unchanged under that mode,
// so a mask can leave pixels out of the operation.
enum class RopPixel { Source, NotSource, Black, White, Brush };
struct BitmapRop
{
    quint8 index;
    RopPixel pixel;
    QPainter::CompositionMode mode;
    QRgb identity;
};
// Only these nine operations are known. bitmapRop gives null for any other index, and placeBitmap
// then draws the image as a plain copy.
constexpr std::array<BitmapRop, 9> kBitmapRops = {{
    {0xCC, RopPixel::Source, QPainter::CompositionMode_SourceOver, 0}, // SRCCOPY
    {0x33, RopPixel::NotSource, QPainter::CompositionMode_SourceOver, 0}, // NOTSRCCOPY
    {0x00, RopPixel::Black, QPainter::CompositionMode_SourceOver, 0}, // BLACKNESS
    {0xFF, RopPixel::White, QPainter::CompositionMode_SourceOver, 0}, // WHITENESS
    {0xF0, RopPixel::Brush, QPainter::CompositionMode_SourceOver, 0}, // PATCOPY
    {0x88, RopPixel::Source, QPainter::RasterOp_SourceAndDestination, 0xFFFFFFFF}, // SRCAND
    {0xEE, RopPixel::Source, QPainter::RasterOp_SourceOrDestination, 0xFF000000}, // SRCPAINT
    {0x66, RopPixel::Source, QPainter::RasterOp_SourceXorDestination, 0xFF000000}, // SRCINVERT
    {0xAA, RopPixel::Source, QPainter::CompositionMode_Destination, 0}, // NOP
}};
// placeBitmap and maskBlit skip this operation entirely. patternBlit draws only the pattern copy,
// blackness and whiteness operations.
constexpr quint8 kNopIndex = 0xAA;
constexpr quint8 kPatCopyIndex = 0xF0;
constexpr quint8 kBlacknessIndex = 0x00;
constexpr quint8 kWhitenessIndex = 0xFF;

// Shifting by 16 and casting keeps the third byte. For example, 0x12885678 gives 0x88. The top
// byte is dropped here, and maskBlit reads it separately as its background operation.
quint8 ropIndex(quint32 rop)
{
    return quint8(rop >> 16);
}

// This is a linear search over the nine known operations.
const BitmapRop *bitmapRop(quint8 index)
{
    for (const BitmapRop &rop : kBitmapRops) {
        if (rop.index == index)
            return &rop;
    }
    return nullptr;
}

// The mix modes of pens and brushes that combine with what is drawn
// already, as the painter's raster operations. Black, white, the inverted
// pen and no drawing at all need none (colours of their own, or nothing).
struct MixMode
{
    quint32 rop2;
    QPainter::CompositionMode mode;
};
// Any mix mode missing from this table draws with SourceOver, in the colour mixedColour gives it.
constexpr std::array<MixMode, 11> kMixModes = {{
    {2, QPainter::RasterOp_NotSourceAndNotDestination}, // NOTMERGEPEN
    {3, QPainter::RasterOp_NotSourceAndDestination}, // MASKNOTPEN
    {5, QPainter::RasterOp_SourceAndNotDestination}, // MASKPENNOT
    {6, QPainter::RasterOp_NotDestination}, // NOT
    {7, QPainter::RasterOp_SourceXorDestination}, // XORPEN
    {8, QPainter::RasterOp_NotSourceOrNotDestination}, // NOTMASKPEN
    {9, QPainter::RasterOp_SourceAndDestination}, // MASKPEN
    {10, QPainter::RasterOp_NotSourceXorDestination}, // NOTXORPEN
    {12, QPainter::RasterOp_NotSourceOrDestination}, // MERGENOTPEN
    {14, QPainter::RasterOp_SourceOrNotDestination}, // MERGEPENNOT
    {15, QPainter::RasterOp_SourceOrDestination}, // MERGEPEN
}};
// mixedColour turns these three mix modes into fixed or inverted colours rather than raster
// operations.
constexpr quint32 kBlackRop2 = 1;
constexpr quint32 kNotCopyPenRop2 = 4;
constexpr quint32 kWhiteRop2 = 16;

// The result is always opaque, because the alpha of c is not carried over.
QColor inverted(const QColor &c)
{
    return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue());
}

// Windows-1252 for 0x80..0x9F; unassigned bytes keep their own code.
constexpr std::array<char16_t, 32> kCp1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
// Where Windows-1254 (Turkish) differs from Windows-1252.
struct CodeChange
{
    quint8 byte;
    char16_t unicode;
};
// decodeAnsiText applies these after the Windows-1252 mapping, so they override it.
constexpr std::array<CodeChange, 8> kCp1254Changes = {{{0x8E, 0x008E}, {0x9E, 0x009E}, {0xD0, 0x011E}, {0xDD, 0x0130},
    {0xDE, 0x015E}, {0xF0, 0x011F}, {0xFD, 0x0131}, {0xFE, 0x015F}}};
// Besides the Turkish set, the default set also takes the Turkish changes. The symbol set skips
// the 0x80..0x9F table and keeps each byte's own code.
constexpr quint8 kTurkishCharSet = 162;
constexpr quint8 kDefaultCharSet = 1;
constexpr quint8 kSymbolCharSet = 2;

// Applied to a transform's row (m11, m12) or (m21, m22), this gives how far a logical unit along x
// or y reaches. For example, (3, 4) gives 5.
double lengthOf(double x, double y)
{
    return std::sqrt(x * x + y * y);
}

// The result is the geometric mean of the stretch along the two axes, with the sign dropped so
// mirrored mappings count the same. For example, scaling x by 2 and y by 8 gives a determinant of
// 16 and a scale of 4.
double scaleOf(const QTransform &t)
{
    return std::sqrt(std::abs(t.determinant()));
}

// Bounds that are NaN or infinite are rejected before any cost is taken from them.
bool isFinite(const QRectF &r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

// The colour a pen or brush paints in under a mix mode of its own colour.
QColor mixedColour(quint32 rop2, const QColor &colour)
{
    // Only these three modes change the colour. Every other mode paints the pen's or brush's own
    // colour and leaves the combining to mixMode.
    switch (rop2) {
    case kBlackRop2:
        return Qt::black;
    case kNotCopyPenRop2:
        return inverted(colour);
    case kWhiteRop2:
        return Qt::white;
    default:
        return colour;
    }
}

// Any mode not in kMixModes draws plainly over what is there.
QPainter::CompositionMode mixMode(quint32 rop2)
{
    for (const MixMode &mix : kMixModes) {
        if (mix.rop2 == rop2)
            return mix.mode;
    }
    return QPainter::CompositionMode_SourceOver;
}

// Region data as whole logical units, kept where translating them by a
// frame's width cannot overflow.
QRect regionRect(const QRectF &r)
{
    // 2^28 is about 268 million. Adding frameRects' widest stroke of 2^27 stays below 2^31, so the
    // int rectangles cannot overflow.
    constexpr double kFar = 1 << 28;
    // Normalizing first keeps left at or below right after each edge is clamped. toAlignedRect
    // then rounds outward to whole units.
    const QRectF n = r.normalized();
    return QRectF(QPointF(std::clamp(n.left(), -kFar, kFar), std::clamp(n.top(), -kFar, kFar)),
        QPointF(std::clamp(n.right(), -kFar, kFar), std::clamp(n.bottom(), -kFar, kFar)))
        .toAlignedRect();
}

// Clip spans a scanline meets at most: region rectangles share a band when
// they share their top.
double spansPerRow(const QRegion &region)
{
    // For example, rects with tops 0, 0, 0, 5 and 5 give bands of 3 and 2, so the result is 3.
    double widest = 0;
    double inBand = 0;
    int bandTop = 0;
    for (const QRect &r : region) {
        // The inBand > 0 test makes the first rectangle start a band of one even when its top
        // equals the initial bandTop of 0.
        inBand = (inBand > 0 && r.top() == bandTop) ? inBand + 1 : 1;
        bandTop = r.top();
        widest = std::max(widest, inBand);
    }
    return widest;
}

} // namespace

// The painter's transform at construction becomes the base that every drawing is placed under. The
// save here pairs with the destructor's restore, so no state the player sets outlives it.
GdiCanvas::GdiCanvas(QPainter &painter, QSize pictureSize, const QTransform &deviceToPicture, QPointF devicePixelsPerMm)
    : m_painter(painter)
    , m_pictureRect(QPoint(0, 0), pictureSize)
    , m_base(painter.transform())
    , m_deviceToPicture(deviceToPicture)
    , m_devicePixelsPerMm(devicePixelsPerMm)
    , m_callerClipped(painter.hasClipping())
{
    // What can show of the picture: the device, and the caller's clip.
    QRectF visible = m_pictureRect;
    bool invertible = false;
    // If the painter's transform cannot be inverted, the whole picture rect is taken as visible.
    const QTransform toPicture = m_base.inverted(&invertible);
    const QPaintDevice *device = painter.device();
    // A device without a positive size gives no bound of its own, so only the picture rect and the
    // caller's clip limit what can show.
    if (invertible && device && device->width() > 0 && device->height() > 0)
        visible = toPicture.mapRect(QRectF(0, 0, device->width(), device->height()));
    // clipBoundingRect is in the painter's own coordinates, the same as the picture's, so the two
    // rects intersect directly.
    if (m_callerClipped)
        visible = visible.intersected(painter.clipBoundingRect());
    // clipReady starts from this rect each time the clip changes. toRegion and gradientTriangle
    // use it to keep work within what can show.
    m_callerVisible = visible;
    m_cost.setVisible(visible);
    m_cost.setDevice(m_base);
    // This save level holds the caller's clip. clipReady restores back to it and saves again
    // whenever it applies a new clip.
    m_painter.save();
}

GdiCanvas::~GdiCanvas()
{
    m_painter.restore();
}

bool GdiCanvas::takeItems(qint64 count, qint64 unitCost)
{
    // The count is checked against its bounds before multiplying, so the product stays far from
    // overflow. A negative count is refused outright.
    return count >= 0 && count <= kMostRecordItems && spend(count * unitCost);
}

void GdiCanvas::select(const GdiObject &object)
{
    // Only pens, brushes and fonts change the state. Any other kind of object is ignored.
    if (const auto *pen = std::get_if<GdiPen>(&object))
        m_state.pen = *pen;
    else if (const auto *brush = std::get_if<GdiBrush>(&object))
        m_state.brush = *brush;
    else if (const auto *font = std::get_if<GdiFont>(&object))
        m_state.font = *font;
}

EmbeddedBitmap GdiCanvas::decodeBitmap(ByteView info, ByteView bits)
{
    return decodeWith(info, bits, std::nullopt);
}

EmbeddedBitmap GdiCanvas::decodeMono(ByteView info, ByteView bits, QRgb zero, QRgb one)
{
    return decodeWith(info, bits, std::array<QRgb, 2> {zero, one});
}

EmbeddedBitmap GdiCanvas::decodeWith(ByteView info, ByteView bits, const std::optional<std::array<QRgb, 2>> &mono)
{
    try {
        DibFormat format = readDibFormat(QByteArrayView(info.data(), info.size()));
        // The substitute colours replace the palette only for 1-bit bitmaps. Deeper formats keep
        // their own colours.
        if (mono && format.bitCount == 1)
            format.palette = {(*mono)[0], (*mono)[1]};
        // The full claimed size is charged before decoding, with the width widened to 64 bits
        // before multiplying. A bitmap the budget cannot cover decodes to nothing.
        if (!spend(qint64(format.width) * format.height * cost::kDecodedPixel))
            return {};
        // Empty bits mean the pixels follow the header inside info itself.
        if (bits.size() == 0)
            bits = info.mid(format.infoSize);
        // The flag is true for bottom-up bitmaps.
        return {decodeDibPixels(format, QByteArrayView(bits.data(), bits.size())), !format.topDown};
    } catch (const DecodeError &) {
        return {};
    }
}

void GdiCanvas::saveState()
{
    // The cost is charged even when the stack is full, so a flood of saves still uses up the
    // budget.
    if (spend(cost::kSavedState) && m_saved.size() < kMaxSavedStates)
        m_saved.push_back(m_state);
}

void GdiCanvas::restoreState(qint32 which)
{
    const qint64 depth = qint64(m_saved.size());
    // A negative value counts back from the top: with 3 saved states, -1 gives target 2. A
    // positive value is 1-based: 1 gives target 0 and discards every saved state. Zero and
    // out-of-range targets are ignored.
    const qint64 target = which < 0 ? depth + which : qint64(which) - 1;
    if (which == 0 || target < 0 || target >= depth || !spend(cost::kSavedState))
        return;
    // The clip comes back with its name: applied again only if it differs from the painter's.
    m_state = m_saved[size_t(target)];
    // The restored state and every state saved after it are dropped.
    m_saved.resize(size_t(target));
}

QTransform GdiCanvas::pageTransform() const
{
    const GdiState &s = m_state;
    double sx = 1;
    double sy = 1;
    // kUnitsPerMm is indexed by mode minus LoMetric, so these five modes must stay consecutive in
    // the table's order. For example, LoMetric at 4 device pixels per mm gives 4 / 10 = 0.4 across
    // and -0.4 down, because these modes count y upward.
    if (s.mapMode >= LoMetric && s.mapMode <= Twips) {
        const double units = kUnitsPerMm[size_t(s.mapMode - LoMetric)];
        sx = m_devicePixelsPerMm.x() / units;
        sy = -m_devicePixelsPerMm.y() / units;
    } else if (s.mapMode == Isotropic || s.mapMode == Anisotropic) {
        // A zero window extent gives a scale of 1 on that axis instead of dividing by zero.
        sx = s.windowExt.x() != 0 ? s.viewportExt.x() / s.windowExt.x() : 1;
        sy = s.windowExt.y() != 0 ? s.viewportExt.y() / s.windowExt.y() : 1;
        if (s.mapMode == Isotropic) {
            // Isotropic mode keeps the smaller magnitude on both axes, with each axis keeping its
            // sign. For example, a viewport of (200, 100) over a window of (100, 100) gives 2 and
            // 1, then 1 and 1.
            const double scale = qMin(std::abs(sx), std::abs(sy));
            sx = std::copysign(scale, sx);
            sy = std::copysign(scale, sy);
        }
    }
    // The window origin lands on the viewport origin: x maps to viewportOrg.x + (x - windowOrg.x)
    // * sx.
    const QTransform page(
        sx, 0, 0, sy, s.viewportOrg.x() - s.windowOrg.x() * sx, s.viewportOrg.y() - s.windowOrg.y() * sy);
    // Extents scaled again and again can overflow; such a page draws unscaled.
    const bool finite = std::isfinite(page.m11()) && std::isfinite(page.m22()) && std::isfinite(page.dx())
        && std::isfinite(page.dy());
    return finite ? page : QTransform();
}

QTransform GdiCanvas::logicalToPicture() const
{
    // QTransform applies the left factor first: world, then page, then the reference device's
    // mapping to the picture.
    return m_state.world * pageTransform() * m_deviceToPicture;
}

void GdiCanvas::setWorldTransform(const QTransform &world)
{
    // A transform that collapses the plane, or one that is not finite, is refused as GDI refuses it.
    const double det = world.determinant();
    // A refused transform leaves the previous world transform in place.
    if (!std::isfinite(det) || det == 0 || !std::isfinite(world.dx()) || !std::isfinite(world.dy()))
        return;
    m_state.world = world;
}

QPen GdiCanvas::currentPen() const
{
    const GdiPen &p = m_state.pen;
    // The low four bits give the line style. Bits 8 to 11 give the end cap, and bits 12 to 15 give
    // the join.
    const quint32 line = p.style & 0x0F;
    if (line == kNullPen || line >= kLineStyles.size())
        return line == kNullPen ? QPen(Qt::NoPen) : QPen(p.colour);
    QPen pen(mixedColour(m_state.rop2, p.colour));
    pen.setStyle(kLineStyles[line]);
    const QTransform t = logicalToPicture();
    const double scale = std::sqrt(std::abs(t.determinant()));
    // Below one pixel GDI still draws one pixel: a cosmetic hairline.
    // Wider than the largest picture paints nothing more, and Qt takes no
    // pen of 32768 units or more.
    constexpr double kWidestPen = 2.0 * 100000;
    constexpr double kWidestQtPen = 32767;
    const double widest = qMax(lengthOf(t.m11(), t.m12()), lengthOf(t.m21(), t.m22()));
    // The width stays in logical units because the painter draws through the mapping. For example,
    // width 1 at scale 1 maps to 1 pixel, below 1.5, so it becomes a hairline, while width 3 stays
    // 3. The cap keeps the width at or below 200000 picture pixels along the most stretched axis.
    const double width = p.width * scale >= 1.5 ? std::min({p.width, kWidestPen / widest, kWidestQtPen}) : 0.0;
    pen.setWidthF(width);
    if (line == kUserStyle && !p.dashes.empty()) {
        // Dash lengths in picture pixels: geometric pens measure them in
        // logical units, cosmetic ones in pixels of the reference device.
        const double unit = (p.style & kGeometricPen) ? scale : scaleOf(m_deviceToPicture);
        // Qt counts a dash in pen widths, and a hairline's in device pixels.
        const double qtUnit = width > 0 ? width * scale : 1.0 / std::max(scaleOf(m_base), 1e-9);
        QList<qreal> pattern;
        double total = 0;
        for (const double dash : p.dashes) {
            // Negative dashes count as zero. For example, a geometric pen of logical width 2 at
            // scale 3 is 6 pixels wide, so a 12-unit dash becomes 12 * 3 / 6 = 6 pen widths.
            pattern.append(std::max(0.0, dash) * unit / qtUnit);
            total += pattern.back();
        }
        // An odd count swaps dashes and gaps on every other repeat.
        if (pattern.size() % 2)
            pattern += pattern;
        // An all-zero or non-finite pattern is not set, and the pen keeps the plain style from
        // kLineStyles.
        if (std::isfinite(total) && total > 0)
            pen.setDashPattern(pattern);
    }
    switch ((p.style >> 8) & 0x0F) {
    case 1:
        pen.setCapStyle(Qt::SquareCap);
        break;
    case 2:
        pen.setCapStyle(Qt::FlatCap);
        break;
    default:
        pen.setCapStyle(Qt::RoundCap);
    }
    switch ((p.style >> 12) & 0x0F) {
    case 1:
        pen.setJoinStyle(Qt::BevelJoin);
        break;
    case 2:
        pen.setJoinStyle(Qt::MiterJoin);
        break;
    default:
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

QBrush GdiCanvas::currentBrush(const QTransform &toPicture)
{
    const GdiBrush &b = m_state.brush;
    // The brush colour goes through the same mix handling as the pen's, so the black and white
    // modes fill black or white.
    const QColor colour = mixedColour(m_state.rop2, b.colour);
    QBrush brush;
    switch (b.style) {
    case GdiBrush::Solid:
        return QBrush(colour);
    case GdiBrush::Hatched:
        // A hatch past the table fills solid.
        brush = QBrush(colour, b.hatch < kHatches.size() ? kHatches[b.hatch] : Qt::SolidPattern);
        break;
    case GdiBrush::Pattern: {
        // Pattern bytes are compared by address and size, not content. The same bytes at another
        // place are decoded again.
        const auto same = [](ByteView a, ByteView b) { return a.data() == b.data() && a.size() == b.size(); };
        // A mono pattern takes the colours of the moment it paints.
        const std::array<QRgb, 2> colours = b.mono
            ? std::array<QRgb, 2> {m_state.textColour.rgb(), m_state.backColour.rgb()}
            : std::array<QRgb, 2> {};
        // The decode spends budget, so it runs only when the pattern bytes or its mono colours
        // have changed since the last decode.
        if (!same(b.patternInfo, m_patternInfo) || !same(b.patternBits, m_patternBits) || colours != m_patternColours) {
            m_pattern = b.mono ? decodeMono(b.patternInfo, b.patternBits, colours[0], colours[1]).image
                               : decodeBitmap(b.patternInfo, b.patternBits).image;
            m_patternInfo = b.patternInfo;
            m_patternBits = b.patternBits;
            m_patternColours = colours;
        }
        // A pattern that failed to decode, or that the budget could not cover, fills with the
        // plain colour.
        if (m_pattern.isNull())
            return QBrush(colour);
        brush = QBrush(m_pattern);
        break;
    }
    default:
        return Qt::NoBrush;
    }
    // Patterns keep their size in picture pixels whatever the mapping.
    bool invertible = false;
    // The painter draws through toPicture, so its inverse as the brush transform cancels it. A
    // singular mapping leaves the pattern scaled by the mapping.
    const QTransform inverse = toPicture.inverted(&invertible);
    if (invertible)
        brush.setTransform(inverse);
    return brush;
}

bool GdiCanvas::clipReady()
{
    // An unchanged clip costs nothing, but an exhausted budget still stops the drawing.
    if (m_state.clipId == m_appliedClipId)
        return !exhausted();
    const qint64 rects = m_state.clipped ? m_state.clip.rectCount() : 0;
    // Applying a region is charged per rectangle, plus one pass for the caller's own clip.
    if (!spend((rects + 1) * cost::kClipRectPass))
        return false;
    m_appliedClipId = m_state.clipId;
    m_painter.restore(); // back to the caller's own clip
    // Saving again means the next restore, here or in the destructor, lands on the caller's clip.
    m_painter.save();
    QRectF visible = m_callerVisible;
    double spans = 0;
    if (m_state.clipped) {
        // Regions are kept in picture pixels, so the clip is set under the base transform only.
        m_painter.setTransform(m_base);
        // With a caller clip, the region is intersected with it instead of replacing it.
        m_painter.setClipRegion(m_state.clip, m_callerClipped ? Qt::IntersectClip : Qt::ReplaceClip);
        visible = visible.intersected(m_state.clip.boundingRect());
        // A single rectangle adds no per-row span cost.
        spans = rects > 1 ? spansPerRow(m_state.clip) : 0;
    }
    m_cost.setVisible(visible);
    m_cost.setClipSpansPerRow(spans);
    return true;
}

bool GdiCanvas::afford(const PaintWork &work)
{
    // Work that reaches beyond the device or has too many path elements is refused before any
    // budget is spent. Otherwise each drawing pays its units plus a fixed per-call fee.
    return !work.beyondDevice && work.elements <= kMostElements && spend(work.units + cost::kPaintCall);
}

std::optional<StrokeShape> GdiCanvas::strokeShape(const QTransform &toPicture) const
{
    const QPen pen = currentPen();
    // No pen and the NOP mix both mean nothing is stroked, so no stroke is priced.
    if (pen.style() == Qt::NoPen || m_state.rop2 == kNopRop2)
        return std::nullopt;
    // The pen's width along the axis the mapping stretches most.
    StrokeShape shape;
    // The pen width is logical, so it is stretched by the most stretched axis to price the widest
    // mapped stroke. A hairline gives width 0.
    shape.width = pen.widthF()
        * std::max(lengthOf(toPicture.m11(), toPicture.m12()), lengthOf(toPicture.m21(), toPicture.m22()));
    // Qt dashes a wide pen in its own coordinates, in pen widths; a hairline
    // is dashed pixel by pixel as it is drawn, at no extra cost.
    if (pen.style() != Qt::SolidLine && pen.widthF() > 0) {
        double period = 0;
        for (const qreal dash : pen.dashPattern())
            period += dash;
        // Pattern entries count in pen widths, so the period comes out in the pen's logical units.
        // The floor keeps it from being zero.
        shape.dashPeriod = std::max(period * pen.widthF(), 1e-9);
    }
    // Round caps or joins add curve work, so either one marks the stroke for the cost model.
    shape.roundEnds = pen.capStyle() == Qt::RoundCap || pen.joinStyle() == Qt::RoundJoin;
    return shape;
}

qint64 GdiCanvas::fillPixelCost() const
{
    // Under the NOP mix a fill paints nothing, so it costs nothing per pixel.
    if (m_state.rop2 == kNopRop2)
        return 0;
    switch (m_state.brush.style) {
    case GdiBrush::Solid:
        return cost::kPixel;
    case GdiBrush::Null:
        return 0;
    default:
        // Hatched and pattern brushes cost more per pixel than a solid fill.
        return cost::kPatternPixel;
    }
}

PaintWork GdiCanvas::pathWork(const QPainterPath &path, const QTransform &toPicture, bool fill, bool stroke) const
{
    // The stroke is always measured under the current logical mapping, because the pen's width is
    // logical whatever transform the path is priced under.
    return m_cost.path(
        path, toPicture, fill ? fillPixelCost() : 0, stroke ? strokeShape(logicalToPicture()) : std::nullopt);
}

QRectF GdiCanvas::pictureBounds(const QRectF &rect, const QTransform &toPicture) const
{
    const QRectF bounds = toPicture.mapRect(rect.normalized());
    // Non-finite bounds give an empty rect, so costs are never taken from NaN or infinite extents.
    return isFinite(bounds) ? bounds : QRectF();
}

void GdiCanvas::prepare(bool fill, bool stroke, const QTransform &toPicture)
{
    const bool nop = m_state.rop2 == kNopRop2;
    // Under the NOP mix both pen and brush are cleared, so the drawing paints nothing.
    m_painter.setPen(stroke && !nop ? currentPen() : QPen(Qt::NoPen));
    m_painter.setBrush(fill && !nop ? currentBrush(toPicture) : QBrush(Qt::NoBrush));
    m_painter.setBackgroundMode(m_state.opaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setBackground(m_state.backColour);
    // The mix mode becomes the painter's composition. On an engine without raster operations,
    // ropMode replaces it with SourceOver.
    m_painter.setCompositionMode(ropMode(mixMode(m_state.rop2)));
}

QPainter::CompositionMode GdiCanvas::ropMode(QPainter::CompositionMode mode) const
{
    const QPaintEngine *engine = m_painter.paintEngine();
    const bool rasterOps = engine && engine->hasFeature(QPaintEngine::RasterOpModes);
    // Every mode before RasterOp_SourceOrDestination in Qt's enumeration is a Porter-Duff mode
    // that every engine takes. Only the raster operations after it need the engine feature.
    return mode < QPainter::RasterOp_SourceOrDestination || rasterOps ? mode : QPainter::CompositionMode_SourceOver;
}

void GdiCanvas::fillPicturePath(
    const QPainterPath &path, const QBrush &brush, qint64 perPixel, QPainter::CompositionMode mode)
{
    // The path is already in picture pixels, so it is priced under the identity transform.
    if (!clipReady() || !afford(m_cost.path(path, QTransform(), perPixel, std::nullopt)))
        return;
    m_painter.setTransform(m_base);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(brush);
    m_painter.setCompositionMode(mode);
    m_painter.drawPath(path);
    // The mode is put back so later drawings do not inherit it.
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

bool GdiCanvas::keepInPath(qint64 elements)
{
    // The path bracket is capped by its total element count, and each element added is charged.
    return m_path.elementCount() + elements <= kMostElements && spend(elements * cost::kPoint);
}

void GdiCanvas::emitPath(const QPainterPath &logical, bool fill, bool stroke)
{
    const QTransform t = logicalToPicture();
    if (m_pathOpen) {
        // Inside a path bracket, the shape is mapped now and appended. A later change of mapping
        // then cannot move it. Clearing m_figureOpen makes the next lineTo start a new figure at
        // the current position.
        if (!keepInPath(logical.elementCount()))
            return;
        m_path.addPath(t.map(logical));
        m_figureOpen = false;
        return;
    }
    // Out of a bracket, the clip is applied and the work priced before anything is set on the
    // painter.
    if (!clipReady() || !afford(pathWork(logical, t, fill, stroke)))
        return;
    prepare(fill, stroke, t);
    if (exhausted()) // a pattern brush used up the rest
        return;
    // The painter draws the logical path through the mapping, so the pen width stays in logical
    // units.
    m_painter.setTransform(t * m_base);
    m_painter.drawPath(logical);
}

void GdiCanvas::moveTo(QPointF p)
{
    m_state.current = p;
    m_figureOpen = false;
}

void GdiCanvas::lineTo(QPointF p)
{
    // A line is a one-point polyline from the current position.
    polyline({p}, true);
}

void GdiCanvas::polyline(const std::vector<QPointF> &points, bool fromCurrent)
{
    if (points.empty())
        return;
    // Inside a bracket, a polyline from the current position extends the open figure. Its start
    // point is added only when no figure is open, which is why one more element is charged.
    if (m_pathOpen && fromCurrent) {
        if (!keepInPath(qint64(points.size()) + 1))
            return;
        const QTransform t = logicalToPicture();
        if (!m_figureOpen)
            m_path.moveTo(t.map(m_state.current));
        for (const QPointF &p : points)
            m_path.lineTo(t.map(p));
        m_figureOpen = true;
        m_state.current = points.back();
        return;
    }
    // The path starts at the current position, or at the first point when the polyline has its own
    // start.
    QPainterPath path(fromCurrent ? m_state.current : points.front());
    for (size_t i = fromCurrent ? 0 : 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    if (fromCurrent)
        m_state.current = points.back();
    emitPath(path, false, true);
}

void GdiCanvas::polyBezier(const std::vector<QPointF> &points, bool fromCurrent)
{
    if (points.empty() || (!fromCurrent && points.size() < 4))
        return;
    const size_t first = fromCurrent ? 0 : 1;
    QPainterPath path(fromCurrent ? m_state.current : points.front());
    // Every three points make one cubic, and one or two points left over are ignored. For example,
    // 7 points from the current position give cubics from indices 0 and 3, and point 6 is dropped.
    // A polyline with its own start needs 4 points for one cubic.
    for (size_t i = first; i + 2 < points.size(); i += 3)
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    if (fromCurrent) {
        // The current position becomes the end of the last whole cubic, not the last point given.
        m_state.current = path.currentPosition();
        if (m_pathOpen) {
            if (!keepInPath(path.elementCount()))
                return;
            // A figure that a curve begins starts at the current position;
            // connecting it would join it to the figure before by a line.
            const QPainterPath mapped = logicalToPicture().map(path);
            if (m_figureOpen)
                m_path.connectPath(mapped);
            else
                m_path.addPath(mapped);
            m_figureOpen = true;
            return;
        }
    }
    emitPath(path, false, true);
}

void GdiCanvas::polyDraw(const std::vector<QPointF> &points, ByteView kinds)
{
    constexpr quint8 kClose = 1;
    constexpr quint8 kLine = 2;
    constexpr quint8 kBezier = 4;
    constexpr quint8 kMove = 6;
    // Every point needs its kind byte, or the whole list is ignored.
    if (!kinds.has(0, qint64(points.size())))
        return;
    QPainterPath path(m_state.current);
    for (size_t i = 0; i < points.size(); ++i) {
        // Masking out the close flag leaves the kind alone. The flag is then read separately from
        // the same byte.
        const quint8 kind = kinds.u8(qint64(i)) & ~kClose;
        if (kind == kMove) {
            path.moveTo(points[i]);
        } else if (kind == kLine) {
            path.lineTo(points[i]);
        } else if (kind == kBezier && i + 2 < points.size()) {
            path.cubicTo(points[i], points[i + 1], points[i + 2]);
            // After a cubic, i points at its third point, so the close flag is read from that
            // point's byte.
            i += 2;
        } else {
            // The current position is left unchanged in this case.
            return; // GDI draws nothing of a list with an unknown kind in it
        }
        if (kinds.u8(qint64(i)) & kClose)
            path.closeSubpath();
    }
    m_state.current = path.currentPosition();
    emitPath(path, false, true);
}

void GdiCanvas::polyPolygon(const std::vector<std::vector<QPointF>> &polygons)
{
    QPainterPath path;
    // The fill mode in the state chooses between winding and even-odd filling where polygons
    // overlap.
    path.setFillRule(m_state.windingFill ? Qt::WindingFill : Qt::OddEvenFill);
    for (const auto &polygon : polygons) {
        // Empty polygons are skipped. Each other polygon is closed as its own figure.
        if (polygon.empty())
            continue;
        path.moveTo(polygon.front());
        for (size_t i = 1; i < polygon.size(); ++i)
            path.lineTo(polygon[i]);
        path.closeSubpath();
    }
    emitPath(path, true, true);
}

void GdiCanvas::polyPolyline(const std::vector<std::vector<QPointF>> &lines)
{
    QPainterPath path;
    // Each line starts a figure of its own and none is closed, so nothing is filled.
    for (const auto &line : lines) {
        if (line.empty())
            continue;
        path.moveTo(line.front());
        for (size_t i = 1; i < line.size(); ++i)
            path.lineTo(line[i]);
    }
    emitPath(path, false, true);
}

void GdiCanvas::rectangle(const QRectF &box)
{
    QPainterPath path;
    path.addRect(box.normalized());
    emitPath(path, true, true);
}

void GdiCanvas::fillRects(const std::vector<QRectF> &rects)
{
    constexpr qint64 kElementsPerRect = 5;
    // Each rectangle adds five path elements: a move and four lines. A list that would pass the
    // element cap is ignored whole.
    if (rects.empty() || qint64(rects.size()) * kElementsPerRect > kMostElements)
        return;
    QPainterPath path;
    // Winding fill keeps overlapping rectangles filled where even-odd would cancel them.
    path.setFillRule(Qt::WindingFill);
    for (const QRectF &r : rects)
        path.addRect(r.normalized());
    emitPath(path, true, false);
}

void GdiCanvas::roundRect(const QRectF &box, QSizeF corner)
{
    QPainterPath path;
    // The corner is given as the full size of the corner ellipse, while Qt takes its radii, hence
    // the halving.
    path.addRoundedRect(box.normalized(), std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
    emitPath(path, true, true);
}

void GdiCanvas::ellipse(const QRectF &box)
{
    QPainterPath path;
    path.addEllipse(box.normalized());
    emitPath(path, true, true);
}

void GdiCanvas::arc(ArcKind kind, const QRectF &box, QPointF start, QPointF end)
{
    const QRectF r = box.normalized();
    // An empty box draws nothing, which also keeps the parameter from degenerating.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const QPointF c = r.center();
    // The radial lines from the centre cut the ellipse; Qt wants the
    // ellipse's own parameter at those points, in degrees counter-clockwise.
    auto parameter = [&](QPointF p) {
        // On an ellipse of half-width a and half-height b, the radial line at (dx, dy-up) meets it
        // where tan t = a * dy / (b * dx). For example, in a 200 by 100 box, the 45-degree line
        // gives atan2(200, 100), about 63.4 degrees.
        return qRadiansToDegrees(std::atan2(r.width() * (c.y() - p.y()), r.height() * (p.x() - c.x())));
    };
    const double from = parameter(start);
    double sweep = parameter(end) - from;
    // The sweep is forced into (-360, 0) for clockwise arcs or (0, 360] otherwise, so equal start
    // and end points draw the full ellipse. For example, going counter-clockwise from 30 to 10
    // degrees gives -20, then 340.
    if (m_state.clockwiseArcs) {
        while (sweep >= 0)
            sweep -= 360;
    } else {
        while (sweep <= 0)
            sweep += 360;
    }
    QPainterPath path;
    switch (kind) {
    case ArcKind::Arc:
        // A plain arc starts at its own first point, with no line from the current position.
        path.arcMoveTo(r, from);
        path.arcTo(r, from, sweep);
        emitPath(path, false, true);
        return;
    case ArcKind::ArcTo: {
        // Qt's arcTo joins the current position to the arc's start with a line, as an arc-to
        // record draws.
        path.moveTo(m_state.current);
        path.arcTo(r, from, sweep);
        m_state.current = path.currentPosition();
        emitPath(path, false, true);
        return;
    }
    case ArcKind::Chord:
        // A chord joins the arc's ends by closing the figure.
        path.arcMoveTo(r, from);
        path.arcTo(r, from, sweep);
        path.closeSubpath();
        break;
    case ArcKind::Pie:
        // A pie starts at the centre, so closing the figure gives its two radii.
        path.moveTo(c);
        path.arcTo(r, from, sweep);
        path.closeSubpath();
        break;
    }
    emitPath(path, true, true);
}

void GdiCanvas::angleArc(QPointF centre, double radius, double startDegrees, double sweepDegrees)
{
    if (!std::isfinite(startDegrees) || !std::isfinite(sweepDegrees))
        return;
    // More than one turn draws nothing more.
    sweepDegrees = qBound(-360.0, sweepDegrees, 360.0);
    const QRectF r(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path(m_state.current);
    // The start is reduced to within one turn, and arcTo draws a line from the current position to
    // the arc's start.
    path.arcTo(r, std::fmod(startDegrees, 360.0), sweepDegrees);
    m_state.current = path.currentPosition();
    emitPath(path, false, true);
}

void GdiCanvas::setPixel(QPointF p, const QColor &colour)
{
    // Single pixels cannot join a path, so they are ignored inside a bracket.
    if (m_pathOpen)
        return;
    const QPointF at = logicalToPicture().map(p);
    // The mapped point is floored to the picture pixel it falls in. That one pixel is filled
    // whatever the mapping's scale, and the mix mode is ignored.
    if (!std::isfinite(at.x()) || !std::isfinite(at.y()) || !clipReady()
        || !spend(m_cost.area(QRectF(std::floor(at.x()), std::floor(at.y()), 1, 1), cost::kPixel) + cost::kPixelSet))
        return;
    m_painter.setTransform(m_base);
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.fillRect(QRectF(std::floor(at.x()), std::floor(at.y()), 1, 1), colour);
}

void GdiCanvas::frameRects(const std::vector<QRectF> &rects, QSizeF stroke)
{
    constexpr double kWidest = 1 << 27;
    // Stroke sizes are truncated to whole logical units and capped at 2^27, so a size below 1
    // draws no frame.
    const int w = int(std::min(std::abs(stroke.width()), kWidest));
    const int h = int(std::min(std::abs(stroke.height()), kWidest));
    if (rects.empty() || w == 0 || h == 0 || m_pathOpen)
        return;
    QRegion region;
    for (const QRectF &r : rects) {
        // Each union is charged by the region's size before it grows, so a long list pays as it
        // builds.
        if (!spend((region.rectCount() + 1) * cost::kClipRectPass))
            return;
        region += regionRect(r);
    }
    // The frame is what of the region lies within the strokes' reach of
    // its outside: the region less the region worn down by them.
    constexpr int kPasses = 10;
    // The erosion below is priced as ten passes over the region's rectangles.
    if (!spend(region.rectCount() * kPasses * cost::kClipRectPass))
        return;
    QRegion inner = region;
    // A point stays inner only if it is still inside the region when the region is shifted by the
    // stroke in each of the four directions. For example, a 10 by 10 square with strokes of 2
    // keeps [2, 8) on each axis as inner, so the frame is a ring 2 units wide.
    for (const QPoint shift : {QPoint(w, 0), QPoint(-w, 0), QPoint(0, h), QPoint(0, -h)})
        inner &= region.translated(shift);
    const QRegion frame = region.subtracted(inner);
    std::vector<QRectF> parts;
    parts.reserve(size_t(frame.rectCount()));
    for (const QRect &r : frame)
        parts.emplace_back(r);
    // The frame's rectangles are still in logical units, and they are filled with the current
    // brush like any rectangle fill.
    fillRects(parts);
}

void GdiCanvas::invertRects(const std::vector<QRectF> &rects)
{
    constexpr qint64 kElementsPerRect = 5;
    // A device that keeps shapes cannot invert what lies under them.
    const QPainter::CompositionMode invert = ropMode(QPainter::RasterOp_NotDestination);
    // Without the device's raster operation nothing is drawn, since a plain fill would paint black
    // over the rectangles.
    if (rects.empty() || m_pathOpen || invert != QPainter::RasterOp_NotDestination
        || qint64(rects.size()) * kElementsPerRect > kMostElements)
        return;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QRectF &r : rects)
        path.addRect(r.normalized());
    // Inverting the destination ignores the source colour, so the black brush only gives the fill
    // something to paint.
    fillPicturePath(logicalToPicture().map(path), QBrush(Qt::black), cost::kPixel, invert);
}

void GdiCanvas::gradientRect(const GradientVertex &from, const GradientVertex &to, bool vertical)
{
    if (m_pathOpen)
        return;
    const QTransform t = logicalToPicture();
    QPainterPath box;
    // from.at and to.at are the rectangle's opposite corners in logical units.
    box.addRect(QRectF(from.at, to.at).normalized());
    // The colours run along the logical x or y axis, wherever the mapping takes it.
    QLinearGradient shades(vertical ? QPointF(0, from.at.y()) : QPointF(from.at.x(), 0),
        vertical ? QPointF(0, to.at.y()) : QPointF(to.at.x(), 0));
    shades.setColorAt(0, from.colour);
    shades.setColorAt(1, to.colour);
    QBrush brush(shades);
    // The gradient is built in logical coordinates and carried through the mapping by the brush
    // transform, while the box itself is mapped to picture pixels.
    brush.setTransform(t);
    fillPicturePath(t.map(box), brush, cost::kPatternPixel);
}

void GdiCanvas::gradientTriangle(const std::array<GradientVertex, 3> &corners)
{
    if (m_pathOpen)
        return;
    const QTransform t = logicalToPicture();
    const QPointF a = t.map(corners[0].at), b = t.map(corners[1].at), c = t.map(corners[2].at);
    // This is twice the signed area of the mapped triangle. A near-zero area means a degenerate
    // triangle, which is skipped before any division.
    const double area = (b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y());
    const QPolygonF triangle({a, b, c});
    const QRectF bounds = triangle.boundingRect();
    if (!std::isfinite(area) || std::abs(area) < 1e-9 || !isFinite(bounds))
        return;
    // The shades are worked out once a picture pixel over the part that can
    // show, and the triangle is filled with them.
    const QRect shown = bounds.intersected(m_callerVisible).intersected(QRectF(m_pictureRect)).toAlignedRect();
    if (shown.isEmpty() || !clipReady() || !spend(qint64(shown.width()) * shown.height() * cost::kDecodedPixel))
        return;
    QImage shades(shown.size(), QImage::Format_RGB32);
    // An image that cannot be allocated draws nothing.
    if (shades.isNull())
        return;
    std::array<std::array<double, 3>, 3> rgb;
    for (size_t i = 0; i < 3; ++i)
        rgb[i] = {double(corners[i].colour.red()), double(corners[i].colour.green()), double(corners[i].colour.blue())};
    for (int y = 0; y < shown.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(shades.scanLine(y));
        // Each pixel is sampled at its centre, half a pixel in from its corner.
        const double py = shown.top() + y + 0.5;
        for (int x = 0; x < shown.width(); ++x) {
            const double px = shown.left() + x + 0.5;
            // How much of each corner's colour: the areas of the triangles
            // the pixel makes with the other two corners.
            const double wa = ((b.x() - px) * (c.y() - py) - (c.x() - px) * (b.y() - py)) / area;
            // For example, at corner a the weight wa is 1 and wb is 0, so a's colour is used
            // alone.
            const double wb = ((c.x() - px) * (a.y() - py) - (a.x() - px) * (c.y() - py)) / area;
            const double wc = 1 - wa - wb;
            const auto channel = [&](size_t k) {
                // Pixels of the bounding rect outside the triangle get negative weights, so
                // channels are rounded and clamped to 0..255.
                return int(std::clamp(std::round(wa * rgb[0][k] + wb * rgb[1][k] + wc * rgb[2][k]), 0.0, 255.0));
            };
            line[x] = qRgb(channel(0), channel(1), channel(2));
        }
    }
    QBrush brush(shades);
    // The brush image's origin is put at the corner of the shaded part in picture pixels.
    brush.setTransform(QTransform::fromTranslate(shown.left(), shown.top()));
    QPainterPath path;
    path.addPolygon(triangle);
    path.closeSubpath();
    const bool smooth = m_painter.testRenderHint(QPainter::SmoothPixmapTransform);
    // The smoothing hint is saved here and put back after the fill, so it does not change the
    // caller's painter.
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform); // shades blend between pixels at any scale
    fillPicturePath(path, brush, cost::kImagePixel);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

QFont GdiCanvas::textFont(double yScale) const
{
    const GdiFont &f = m_state.font;
    QFont font(f.face.isEmpty() ? QStringLiteral("Arial") : f.face);
    // A weight of 0 means the usual 400, and every weight is clamped to 100..900.
    font.setWeight(QFont::Weight(qBound(100, f.weight == 0 ? 400 : f.weight, 900)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    // A height of 0 gives 12 pixels. A negative height is the character height, taken as it
    // stands.
    double pixels = f.height == 0 ? 12.0 : std::abs(double(f.height)) * yScale;
    if (f.height > 0) { // cell height: leave room for the internal leading
        QFont probe = font;
        probe.setPixelSize(100);
        const QFontMetricsF m(probe);
        // A positive height counts the whole cell, so it is shrunk by the font's ascent plus
        // descent at 100 pixels. For example, height 20 with an ascent plus descent of 115 gives
        // 20 * 100 / 115, about 17 pixels.
        pixels *= 100.0 / qMax(1.0, m.ascent() + m.descent());
    }
    // Glyphs taller than twice the picture show nothing more.
    const double tallest = 2.0 * qMax(m_pictureRect.width(), m_pictureRect.height());
    font.setPixelSize(int(qBound(1.0, std::round(pixels), tallest)));
    return font;
}

void GdiCanvas::textOut(QPointF reference, const QString &text, const std::vector<double> &dx, quint32 options,
    const std::optional<QRectF> &box)
{
    constexpr quint32 kOpaque = 2;
    constexpr quint32 kClipped = 4;
    constexpr quint32 kGlyphIndex = 0x10;
    constexpr quint32 kUpdateCp = 1;
    const QTransform t = logicalToPicture();
    // Inside a bracket nothing is painted, so no clip is needed.
    if (!m_pathOpen && !clipReady())
        return;

    const bool updateCp = m_state.textAlign & kUpdateCp;
    // With this alignment bit set, text starts at the current position, and the position moves
    // past the text afterwards.
    if (updateCp)
        reference = m_state.current;
    // Text is laid out upright in picture pixels at the mapped reference
    // point, whatever the mapping does to the y axis.
    const double xScale = lengthOf(t.m11(), t.m12());
    const QFont font = textFont(lengthOf(t.m21(), t.m22()));
    const QFontMetricsF metrics(font);
    // Glyph numbers name glyphs of the font itself, not characters.
    const bool glyphIndices = options & kGlyphIndex;
    const QRawFont raw = glyphIndices ? QRawFont::fromFont(font) : QRawFont();
    QList<quint32> glyphs;
    if (glyphIndices) {
        glyphs.reserve(text.size());
        for (const QChar c : text)
            glyphs.append(c.unicode());
    }
    // Where each character or glyph starts, when they are placed one by
    // one: from the advances given, or from the font's own with the extra
    // spacing that is set.
    double width = 0;
    std::vector<double> offsets;
    const GdiState &s = m_state;
    const bool spaced = s.charExtra != 0 || (s.breakExtra != 0 && s.breakCount > 0);
    // Characters are placed one by one whenever advances are given, glyphs are indexed, or extra
    // spacing is set. Otherwise the whole run goes to Qt as one string.
    if (!dx.empty() || glyphIndices || spaced) {
        const QList<QPointF> glyphAdvances = glyphIndices ? raw.advancesForGlyphIndexes(glyphs) : QList<QPointF>();
        // The break glyph is the font's glyph for a space, or 0 when the font has none.
        const quint32 breakGlyph = glyphIndices ? raw.glyphIndexesForString(QStringLiteral(" ")).value(0) : 0;
        // The break extra is shared evenly among the breaks. For example, 10 extra units over 4
        // breaks give 2.5 units each.
        const double breakShare = s.breakCount > 0 ? double(s.breakExtra) / s.breakCount : 0.0;
        offsets.reserve(size_t(text.size()));
        for (qsizetype i = 0; i < text.size(); ++i) {
            offsets.push_back(width);
            if (!dx.empty()) {
                // Given advances are in logical units, and characters past the end of the list
                // advance by nothing.
                width += (size_t(i) < dx.size() ? dx[size_t(i)] : 0) * xScale;
                continue;
            }
            const bool isBreak = glyphIndices ? glyphs[i] == breakGlyph : text.at(i) == QChar(' ');
            // The font's advance is already in picture pixels, while the extra spacing is logical
            // and is scaled by xScale.
            width += (glyphIndices ? glyphAdvances.value(i).x() : metrics.horizontalAdvance(text.at(i)))
                + (s.charExtra + (isBreak ? breakShare : 0.0)) * xScale;
        }
    } else {
        width = metrics.horizontalAdvance(text);
    }
    double x = 0;
    // Alignment bits 1 and 2: both set centre the run on the reference, bit 1 alone ends it there,
    // and otherwise it starts there.
    if ((m_state.textAlign & 6) == 6)
        x = -width / 2;
    else if ((m_state.textAlign & 6) == 2)
        x = -width;
    // Alignment bits 3 and 4: both set put the baseline at the reference, bit 3 alone puts the
    // descent's bottom there, and otherwise the top of the ascent.
    double baseline = metrics.ascent(); // top alignment
    if ((m_state.textAlign & 24) == 24)
        baseline = 0;
    else if ((m_state.textAlign & 24) == 8)
        baseline = -metrics.descent();

    const QPointF at = t.map(reference);
    // The run turns with the mapped logical x axis.
    double axisAngle = qRadiansToDegrees(std::atan2(t.m12(), t.m11()));
    // A page mirrored left to right still shows its text readable, as GDI does.
    if (t.determinant() < 0 && t.m11() < 0)
        axisAngle += 180;
    const QTransform local
        = QTransform::fromTranslate(at.x(), at.y()).rotate(axisAngle - m_state.font.escapement / 10.0);
    // In local coordinates the run spans from the ascent's top to the descent's bottom around the
    // baseline.
    const QRectF run(x, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent());

    // Inside a path bracket the glyph outlines join the path. Large glyphs
    // go through outlines too: the glyph cache would rasterise each one
    // whole, however little of it shows.
    constexpr int kLargestCachedGlyph = 200;
    const bool outlines = m_pathOpen || font.pixelSize() > kLargestCachedGlyph;
    // Each character drawn as an outline is reckoned at kGlyphElements path elements.
    const qint64 outlineElements = outlines ? text.size() * kGlyphElements : 0;
    if (m_pathOpen) {
        if (!keepInPath(outlineElements))
            return;
    } else {
        // Glyphs too large for Qt's glyph cache are outlines filled one by
        // one; the run and the opaque box cover their pixels.
        constexpr double kLargestCachedDeviceGlyph = 64;
        // The font's size on the device decides whether Qt's glyph cache can hold the glyphs.
        const bool largeGlyphs = outlines || font.pixelSize() * m_cost.scale() > kLargestCachedDeviceGlyph;
        const QRectF runBounds = pictureBounds(run, local);
        // The work is priced in units, path elements, and whether large glyphs reach beyond the
        // device, in that order.
        PaintWork work {largeGlyphs ? text.size() * cost::kLargeGlyph : 0, outlineElements,
            largeGlyphs && m_cost.beyondDevice(runBounds)};
        if (!offsets.empty()) // placed one by one, each character is a drawing of its own
            work.units += text.size() * cost::kPaintCall;
        work.units += m_cost.area(runBounds, cost::kPixel);
        if (box && (options & kOpaque))
            work.units += m_cost.area(pictureBounds(*box, t), cost::kPixel);
        if (!afford(work))
            return;
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The box clip and the text transform are undone by the restore after the glyphs are
        // drawn.
        m_painter.save();
        if (box && (options & (kOpaque | kClipped))) {
            m_painter.setTransform(t * m_base);
            if (options & kOpaque)
                m_painter.fillRect(box->normalized(), m_state.backColour);
            if (options & kClipped)
                m_painter.setClipRect(box->normalized(), m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        }
        m_painter.setTransform(local * m_base);
        // The opaque background fills only the run's own rectangle, and only when the box was not
        // already filled.
        if (m_state.opaqueBackground && !(options & kOpaque) && !text.isEmpty())
            m_painter.fillRect(run, m_state.backColour);
        m_painter.setFont(font);
        m_painter.setPen(m_state.textColour);
    }
    QPainterPath glyphPaths;
    if (offsets.empty()) {
        if (outlines)
            glyphPaths.addText(QPointF(x, baseline), font, text);
        else
            m_painter.drawText(QPointF(x, baseline), text);
    } else if (glyphIndices) {
        QList<QPointF> positions;
        positions.reserve(glyphs.size());
        for (const double offset : offsets)
            positions.append(QPointF(x + offset, baseline));
        if (outlines) {
            for (qsizetype i = 0; i < glyphs.size(); ++i)
                glyphPaths.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i]));
        } else {
            QGlyphRun glyphRun;
            glyphRun.setRawFont(raw);
            glyphRun.setGlyphIndexes(glyphs);
            glyphRun.setPositions(positions);
            glyphRun.setUnderline(font.underline());
            glyphRun.setStrikeOut(font.strikeOut());
            // The positions are in the local coordinates the painter already draws under, so the
            // run is drawn at the origin.
            m_painter.drawGlyphRun(QPointF(0, 0), glyphRun);
        }
    } else {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QPointF point(x + offsets[size_t(i)], baseline);
            if (outlines)
                glyphPaths.addText(point, font, QString(text.at(i)));
            else
                m_painter.drawText(point, QString(text.at(i)));
        }
    }
    if (m_pathOpen) {
        // The outlines are mapped through local into picture pixels to join the path like any
        // other shape.
        m_path.addPath(local.map(glyphPaths));
        m_figureOpen = false;
    } else {
        if (outlines)
            m_painter.fillPath(glyphPaths, m_state.textColour);
        m_painter.restore();
    }
    if (updateCp && xScale > 0)
        m_state.current.rx() += width / xScale;
}

void GdiCanvas::stretchBitmap(
    const QImage &image, const QRectF &dest, const QRectF &source, quint32 rop, double opacity)
{
    // A zero-sized source would divide by zero below.
    if (source.width() == 0 || source.height() == 0)
        return;
    const double sx = dest.width() / source.width();
    const double sy = dest.height() / source.height();
    // For example, source (0, 0, 10, 10) into dest (100, 50, 20, 40) gives scales of 2 and 4, and
    // an offset of (100, 50).
    placeBitmap(
        image, QTransform(sx, 0, 0, sy, dest.x() - source.x() * sx, dest.y() - source.y() * sy), source, rop, opacity);
}

void GdiCanvas::placeBitmap(
    const QImage &image, const QTransform &place, const QRectF &source, quint32 rop, double opacity)
{
    const BitmapRop *op = bitmapRop(ropIndex(rop));
    // The NOP operation and drawing inside a path bracket paint nothing.
    if (image.isNull() || ropIndex(rop) == kNopIndex || m_pathOpen)
        return;
    // Only the part of the source inside the image is drawn.
    const QRectF src = source.normalized().intersected(QRectF(image.rect()));
    if (src.isEmpty())
        return;
    // place takes image pixels to logical units, and the full mapping then takes them to picture
    // pixels.
    const QTransform toPicture = place * logicalToPicture();
    if (!clipReady() || !spend(m_cost.area(pictureBounds(src, toPicture), cost::kImagePixel) + cost::kPaintCall))
        return;
    m_painter.setTransform(toPicture * m_base);
    // Operations without a raster operation of the device's draw as a copy.
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    // Source and inverted-source operations keep the device's raster operation where the engine
    // has one. Every other operation draws with SourceOver.
    if (op && op->pixel == RopPixel::Source)
        mode = ropMode(op->mode);
    else if (op && op->pixel == RopPixel::NotSource)
        mode = ropMode(QPainter::RasterOp_NotSource);
    m_painter.setCompositionMode(mode);
    m_painter.setOpacity(opacity);
    // The placement lives in the transform, so the image is drawn from src onto the same rect.
    m_painter.drawImage(src, image, src);
    m_painter.setOpacity(1.0);
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void GdiCanvas::maskBlit(
    const QImage &source, const QImage &mask, QPoint maskAt, const QRectF &dest, const QRectF &sourceRect, quint32 rop4)
{
    // The low 24 bits hold the foreground operation, used where a mask bit is set. The top byte
    // indexes the background operation.
    const quint32 foreground = rop4 & 0x00FFFFFF;
    if (mask.isNull()) { // without a mask the foreground operation does it all
        stretchBitmap(source, dest, sourceRect, foreground);
        return;
    }
    if (source.isNull() || m_pathOpen || sourceRect.width() == 0 || sourceRect.height() == 0)
        return;
    // The source rect is aligned to whole pixels because the parts below are built pixel by pixel.
    const QRect src = sourceRect.normalized().toAlignedRect().intersected(source.rect());
    if (src.isEmpty())
        return;
    const double sx = dest.width() / sourceRect.width();
    const double sy = dest.height() / sourceRect.height();
    // The part image's origin is src's corner in the source, so that offset comes first, followed
    // by the same stretch stretchBitmap uses.
    const QTransform place = QTransform::fromTranslate(src.left(), src.top())
        * QTransform(sx, 0, 0, sy, dest.x() - sourceRect.x() * sx, dest.y() - sourceRect.y() * sy);
    // One pass for each operation: its pixels where the mask picks it, and
    // elsewhere what leaves the destination as it is.
    for (const bool maskBit : {true, false}) {
        const BitmapRop *op = bitmapRop(maskBit ? ropIndex(foreground) : quint8(rop4 >> 24));
        // An unknown or NOP operation adds nothing in its pass. Each pass that does draw is
        // charged for its full part.
        if (!op || op->index == kNopIndex || !spend(qint64(src.width()) * src.height() * cost::kDecodedPixel))
            continue;
        const QPainter::CompositionMode mode = ropMode(op->mode);
        // The identity pixel is used only under the real raster operation. Under the SourceOver
        // fallback, a transparent pixel leaves the destination as it is.
        const QRgb identity = mode == op->mode ? op->identity : 0;
        QImage part(src.size(), QImage::Format_ARGB32);
        if (part.isNull())
            return;
        const QRgb brush = m_state.brush.colour.rgb();
        for (int y = 0; y < src.height(); ++y) {
            const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(src.top() + y));
            auto *to = reinterpret_cast<QRgb *>(part.scanLine(y));
            const int maskY = maskAt.y() + y;
            for (int x = 0; x < src.width(); ++x) {
                const int maskX = maskAt.x() + x;
                // Mask pixels outside the mask image count as clear. Any non-black colour counts
                // as set, whatever its alpha.
                const bool set = mask.rect().contains(maskX, maskY) && (mask.pixel(maskX, maskY) & 0xFFFFFF) != 0;
                if (set != maskBit) {
                    to[x] = identity;
                    continue;
                }
                const QRgb pixel = from[src.left() + x];
                switch (op->pixel) {
                case RopPixel::Source:
                    // Under the real operation the source is made opaque. Under the fallback it
                    // keeps its own alpha.
                    to[x] = mode == op->mode ? (pixel | 0xFF000000) : pixel;
                    break;
                case RopPixel::NotSource:
                    to[x] = ~pixel | 0xFF000000;
                    break;
                case RopPixel::Black:
                    to[x] = 0xFF000000;
                    break;
                case RopPixel::White:
                    to[x] = 0xFFFFFFFF;
                    break;
                case RopPixel::Brush:
                    to[x] = brush | 0xFF000000;
                    break;
                }
            }
        }
        // What reads the destination keeps its operation; the rest is ready to copy.
        const quint8 drawnAs = mode == QPainter::CompositionMode_SourceOver ? 0xCC : op->index;
        placeBitmap(part, place, QRectF(part.rect()), quint32(drawnAs) << 16);
    }
}

void GdiCanvas::patternBlit(const QRectF &dest, quint32 rop)
{
    if (m_pathOpen)
        return;
    const QTransform t = logicalToPicture();
    const quint8 index = ropIndex(rop);
    qint64 pixel = cost::kPixel;
    // A pattern copy is priced by the brush's kind, while blackness and whiteness cost a plain
    // pixel each.
    if (index == kPatCopyIndex)
        pixel = fillPixelCost();
    else if (index != kBlacknessIndex && index != kWhitenessIndex)
        return; // operations that read the destination are left out
    if (!clipReady() || !spend(m_cost.area(pictureBounds(dest, t), pixel) + cost::kPaintCall))
        return;
    QBrush brush(index == kBlacknessIndex ? Qt::black : Qt::white);
    if (index == kPatCopyIndex)
        brush = currentBrush(t);
    if (exhausted())
        return;
    prepare(false, false, t);
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver); // the brush's own operation, not the pen's mix
    m_painter.setTransform(t * m_base);
    // The rect is filled in logical units through the mapping, so a pattern brush keeps the
    // picture-pixel size currentBrush gave it.
    m_painter.fillRect(dest.normalized(), brush);
}

void GdiCanvas::beginPath()
{
    // Beginning a path discards any path built or ended before.
    m_path = QPainterPath();
    m_pathOpen = true;
    m_figureOpen = false;
}

void GdiCanvas::abortPath()
{
    m_path = QPainterPath();
    // Aborting both ends the bracket and discards what was built, so a later fill or clip finds
    // nothing.
    m_pathOpen = false;
}

void GdiCanvas::closeFigure()
{
    if (m_pathOpen) {
        // Only the path's figure is closed, so the next segment starts a new one.
        m_path.closeSubpath();
        m_figureOpen = false;
    }
}

void GdiCanvas::fillPath(bool fill, bool stroke)
{
    // A path is used only after the bracket is ended. Until then, fill and stroke requests are
    // ignored.
    if (m_pathOpen)
        return; // a path is used only after it is ended
    // The path is taken out even when nothing gets drawn, so each ended path is used at most once.
    QPainterPath path = std::exchange(m_path, QPainterPath());
    if (path.isEmpty() || !clipReady())
        return;
    path.setFillRule(m_state.windingFill ? Qt::WindingFill : Qt::OddEvenFill);
    // The path is in picture pixels; the pen keeps its logical width.
    bool invertible = false;
    const QTransform t = logicalToPicture();
    const QTransform inverse = t.inverted(&invertible);
    // The stroke needs the path in logical units to keep the pen's logical width, so a mapping
    // that cannot be inverted drops the stroke.
    stroke = stroke && invertible;
    const QPainterPath logical = stroke ? inverse.map(path) : QPainterPath();
    // The fill is priced under the identity transform because the path is already in picture
    // pixels.
    const PaintWork filled = fill ? pathWork(path, QTransform(), true, false) : PaintWork {};
    const PaintWork stroked = stroke ? pathWork(logical, t, false, true) : PaintWork {};
    // Fill and stroke are afforded together, so either both are drawn or neither is.
    if (!afford({filled.units + stroked.units, std::max(filled.elements, stroked.elements),
            filled.beyondDevice || stroked.beyondDevice}))
        return;
    // Preparing under the identity transform keeps a pattern brush at picture-pixel size for a
    // path already in picture pixels.
    prepare(fill, false, QTransform());
    if (exhausted()) // a pattern brush used up the rest
        return;
    m_painter.setTransform(m_base);
    if (fill)
        m_painter.drawPath(path);
    if (stroke) {
        // The stroke is prepared after the fill, so it replaces the fill's pen and brush.
        prepare(false, true, t);
        m_painter.setTransform(t * m_base);
        m_painter.drawPath(logical);
    }
}

QRegion GdiCanvas::toRegion(const QPolygonF &picturePolygon, Qt::FillRule rule)
{
    // Clipping never needs more than the part of the picture that can show,
    // and staying inside it keeps the region small and its coordinates far
    // from overflow.
    const QRectF limit
        = QRectF(m_pictureRect).adjusted(-1, -1, 1, 1).intersected(m_callerVisible.adjusted(-1, -1, 1, 1));
    // The polygon is in picture pixels, so its bounds compare directly with limit.
    const QRectF bounds = picturePolygon.boundingRect();
    if (!isFinite(bounds) || limit.isEmpty())
        return {};
    const QRectF area = bounds.intersected(limit);
    if (picturePolygon.size() > kMaxExactPoints)
        return QRegion(area.toAlignedRect());
    // Qt scans the outline row by row; each row two edges cross may leave
    // a rectangle of the region.
    double edgeRows = 0;
    for (qsizetype i = 0; i < picturePolygon.size(); ++i) {
        const double y0 = std::clamp(picturePolygon[i].y(), limit.top(), limit.bottom());
        const double y1 = std::clamp(picturePolygon[(i + 1) % picturePolygon.size()].y(), limit.top(), limit.bottom());
        // Each edge crosses the rows between its ends, plus one, with the rows clamped to limit.
        // For example, a triangle at heights 0, 100 and 50 gives 101 + 51 + 51 = 203.
        edgeRows += std::abs(y1 - y0) + 1;
    }
    // An outline too costly to scan exactly is cut to its bounding box within limit.
    if (edgeRows / 2 > double(kMostElements))
        return QRegion(area.toAlignedRect());
    if (!spend(qint64(edgeRows + area.height() + 1) * cost::kEdgeRow))
        return {};
    const QRegion region = limit.contains(bounds)
        ? QRegion(picturePolygon.toPolygon(), rule)
        : QRegion(picturePolygon.intersected(QPolygonF(limit)).toPolygon(), rule);
    // The finished region's rectangles are charged too, and a region the budget cannot cover
    // becomes empty.
    return spend(region.rectCount() * cost::kClipRect) ? region : QRegion();
}

void GdiCanvas::combineClip(const QRegion &region, int mode)
{
    GdiState &s = m_state;
    // An unclipped state acts as the picture with a one-pixel margin, so And, Xor and Diff have a
    // region to work on.
    const QRegion everything(m_pictureRect.adjusted(-1, -1, 1, 1));
    const QRegion current = s.clipped ? s.clip : everything;
    if (exhausted() || !spend((current.rectCount() + region.rectCount()) * cost::kClipRectPass))
        return;
    QRegion combined;
    switch (mode) {
    case And:
        combined = current.intersected(region);
        break;
    case Or:
        // Uniting with an unclipped state leaves everything visible.
        combined = s.clipped ? current.united(region) : everything;
        break;
    case Xor:
        combined = current.xored(region);
        break;
    case Diff:
        combined = current.subtracted(region);
        break;
    case Copy:
        combined = region;
        break;
    // An unknown mode leaves the clip as it was.
    default:
        return;
    }
    // Saved states keep the regions they had, so every new one is memory kept.
    if (!spend(combined.rectCount() * cost::kClipRect))
        return;
    s.clip = combined;
    s.clipped = true;
    // Each change gets a new id, so clipReady applies it. A restored state brings its old id back,
    // and the clip is applied again only if that id differs from the applied one.
    s.clipId = ++m_lastClipId;
}

void GdiCanvas::intersectClipRect(const QRectF &box)
{
    // The box is in logical units and is mapped through the whole mapping before it becomes a
    // region.
    combineClip(toRegion(logicalToPicture().map(QPolygonF(box.normalized()))), And);
}

void GdiCanvas::excludeClipRect(const QRectF &box)
{
    combineClip(toRegion(logicalToPicture().map(QPolygonF(box.normalized()))), Diff);
}

void GdiCanvas::selectClipRects(const std::vector<QRectF> &rects, int mode)
{
    // An empty list with Copy turns clipping off, and id 0 stands for no clip. An empty list with
    // any other mode changes nothing.
    if (rects.empty()) {
        if (mode == Copy) {
            m_state.clipped = false;
            m_state.clip = QRegion();
            m_state.clipId = 0;
        }
        return;
    }
    QRegion region;
    for (const QRectF &r : rects) {
        // These rectangles are in reference-device units, so only the device-to-picture mapping
        // applies, not the world or page transform.
        region += toRegion(m_deviceToPicture.map(QPolygonF(r.normalized())));
        if (!spend(region.rectCount() * cost::kClipRectPass))
            return;
    }
    combineClip(region, mode);
}

void GdiCanvas::selectClipPath(int mode)
{
    if (m_pathOpen)
        return;
    // The ended path is taken out, so it serves one clip only.
    const QPainterPath path = std::exchange(m_path, QPainterPath());
    const PaintWork flattened = m_cost.path(path, QTransform(), 0, std::nullopt);
    // The path's flattening is charged per element before it is turned into a polygon.
    if (!afford({flattened.elements * cost::kPoint, flattened.elements}))
        return;
    // toFillPolygon joins all figures into one polygon, and the state's fill mode decides which
    // parts fall inside.
    combineClip(toRegion(path.toFillPolygon(), m_state.windingFill ? Qt::WindingFill : Qt::OddEvenFill), mode);
}

QColor colourRef(quint32 value)
{
    // The low byte is red, the next green and the next blue, and the top byte is ignored. For
    // example, 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QString decodeAnsiText(ByteView bytes, quint8 charSet)
{
    QString text;
    text.reserve(bytes.size());
    const bool turkish = charSet == kTurkishCharSet || charSet == kDefaultCharSet;
    for (qint64 i = 0; i < bytes.size(); ++i) {
        const quint8 byte = bytes.u8(i);
        // Bytes outside the changed ranges keep their own code.
        char16_t unicode = byte;
        // Under the symbol set, bytes 0x80..0x9F keep their own codes.
        if (charSet != kSymbolCharSet && byte >= 0x80 && byte <= 0x9F)
            unicode = kCp1252High[byte - 0x80];
        if (turkish) {
            // The loop runs over all eight entries, but their bytes differ, so at most one
            // matches. For example, under the default set 0x8E first maps to U+017D through the
            // 1252 table, then back to U+008E.
            for (const CodeChange &change : kCp1254Changes) {
                if (change.byte == byte)
                    unicode = change.unicode;
            }
        }
        text.append(QChar(unicode));
    }
    return text;
}

} // namespace zarneko
