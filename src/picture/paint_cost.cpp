// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "picture/paint_cost.h"

#include "picture/draw_budget.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zarneko {

namespace {

// Qt flattens a curve until it strays less than a quarter of a device pixel,
// halving it at most nine times.
constexpr double kFlatness = 0.25;
constexpr qint64 kMostCurveSegments = 512;
// Beyond this many device pixels from the origin Qt cuts a filled shape to
// the device with its general path clipper first. That costs many times more
// a segment, and on curves no estimate bounds it.
constexpr double kRasterCoordinateLimit = (1 << 23) - 1;
constexpr double kClipperFactor = 16;
// Device pixels a picture pixel is charged as.
constexpr double kScale = PaintCost::scale();
// Antialiasing costs more a pixel and a row.
constexpr double kPixelFactor = 2;
// Edges that cross the same scanlines cost more the more of them there are:
// the rasteriser sorts them on every row. Rows are counted in bands.
constexpr int kBands = 1024;

// A large finite number of units: whatever it is charged for cannot be drawn.
constexpr qint64 kUnaffordable = DrawBudget::kLimit + 1;

qint64 units(double value)
{
    return value < double(kUnaffordable) ? qint64(std::ceil(value)) : kUnaffordable;
}

bool finite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

qint64 curveSegments(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double scale)
{
    // How far the control points stray from the chord, in device pixels.
    const QPointF chord = p3 - p0;
    const double length = std::hypot(chord.x(), chord.y());
    auto stray = [&](QPointF p) {
        const QPointF d = p - p0;
        return length > 1e-9 ? std::abs(chord.x() * d.y() - chord.y() * d.x()) / length : std::hypot(d.x(), d.y());
    };
    const double deviation = std::max(stray(p1), stray(p2)) * scale;
    qint64 segments = 1;
    for (double d = deviation; d > kFlatness && segments < kMostCurveSegments; d /= 4)
        segments *= 2;
    return segments;
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// Walks the path's outline in picture pixels, clamping every segment to the
// visible rectangle widened by `pad`. Each leg also comes with its length in
// the path's own coordinates, where Qt lays out the dashes of a wide pen.
class OutlineWalk
{
public:
    OutlineWalk(const QRectF &visible, double pad, const StrokeShape &dashes)
        : m_clamp(visible.adjusted(-pad, -pad, pad, pad))
        , m_dashPeriod(dashes.dashPeriod)
        , m_deviceWidth(dashes.width * kScale)
        , m_bandRows(std::max(1.0, m_clamp.height() * kScale / kBands))
    {
        m_bandStarts.fill(0);
    }

    // Sum over the rows of the edges crossing each row, squared: what
    // sorting the crossings of every row costs.
    double crossingPairs() const
    {
        double pairs = 0;
        double crossing = 0;
        for (int band = 0; band < kBands; ++band) {
            crossing += m_bandStarts[size_t(band)];
            pairs += crossing * crossing * m_bandRows;
        }
        return pairs;
    }

    void segment(QPointF a, QPointF b, double ownLength)
    {
        include(a);
        include(b);
        addLeg(a, b, ownLength);
        ++segments;
    }

    void curve(QPointF p0, QPointF p1, QPointF p2, QPointF p3, const std::array<double, 3> &ownLengths)
    {
        curveLength += (distance(p0, p1) + distance(p1, p2) + distance(p2, p3)) * kScale;
        ++curves;
        const auto [left, right] = std::minmax({p0.x(), p1.x(), p2.x(), p3.x()});
        const auto [top, bottom] = std::minmax({p0.y(), p1.y(), p2.y(), p3.y()});
        if (right < m_clamp.left() || left > m_clamp.right() || bottom < m_clamp.top() || top > m_clamp.bottom()) {
            // Qt replaces a curve wholly outside by its chord.
            segment(p0, p3, ownLengths[0] + ownLengths[1] + ownLengths[2]);
            return;
        }
        for (const QPointF p : {p0, p1, p2, p3})
            include(p);
        // The control polygon bounds the curve's rise and fall and its length.
        addLeg(p0, p1, ownLengths[0]);
        addLeg(p1, p2, ownLengths[1]);
        addLeg(p2, p3, ownLengths[2]);
        segments += curveSegments(p0, p1, p2, p3, kScale);
        curved = true;
    }

    qint64 segments = 0;
    double edgeRows = 0; // device rows the edges cross, one each at least
    double length = 0; // device pixels of outline inside the clamp
    double ownLength = 0; // all of it, in the path's own coordinates
    double dashPairs = 0; // crossings of dash outlines that share rows, squared, over those rows
    double curveLength = 0; // device pixels of the curves' control polygons, in view or not
    qint64 curves = 0;
    double hiddenRows = 0; // rows of edges in the visible columns but above or below the view
    QRectF bounds; // picture pixels, unclamped
    bool started = false;
    bool curved = false;

private:
    void include(QPointF p)
    {
        if (!started) {
            bounds = QRectF(p, QSizeF(0, 0));
            started = true;
        } else {
            bounds.setLeft(std::min(bounds.left(), p.x()));
            bounds.setRight(std::max(bounds.right(), p.x()));
            bounds.setTop(std::min(bounds.top(), p.y()));
            bounds.setBottom(std::max(bounds.bottom(), p.y()));
        }
    }
    QPointF clamped(QPointF p) const
    {
        return QPointF(
            std::clamp(p.x(), m_clamp.left(), m_clamp.right()), std::clamp(p.y(), m_clamp.top(), m_clamp.bottom()));
    }
    int band(double y) const { return std::clamp(int((y - m_clamp.top()) * kScale / m_bandRows), 0, kBands - 1); }
    void addLeg(QPointF a, QPointF b, double own)
    {
        const QPointF from = clamped(a);
        const QPointF to = clamped(b);
        const QPointF d = to - from;
        const double rows = std::abs(d.y()) * kScale;
        const double shown = std::hypot(d.x(), d.y()) * kScale;
        edgeRows += rows + 1;
        // The antialiasing rasteriser walks every row of an edge that comes
        // within the visible columns, those above and below the view too.
        const auto [left, right] = std::minmax({a.x(), b.x()});
        if (right >= m_clamp.left() && left <= m_clamp.right())
            hiddenRows += std::min(std::abs(b.y() - a.y()) * kScale, kRasterCoordinateLimit) - rows;
        length += shown;
        ownLength += own;
        const auto [first, last] = std::minmax({band(from.y()), band(to.y())});
        m_bandStarts[size_t(first)] += 1;
        if (last + 1 < kBands)
            m_bandStarts[size_t(last + 1)] -= 1;
        // The dashes of a wide pen along a leg that runs across the rows all
        // cross the same few rows.
        const double whole = std::hypot(b.x() - a.x(), b.y() - a.y()) * kScale;
        if (m_dashPeriod > 0 && own > 0 && whole > 0) {
            const double dashes = shown / (m_dashPeriod * whole / own);
            const double span = rows + m_deviceWidth + 1;
            const double perRow = 2 * dashes * std::min(1.0, (m_deviceWidth + 1) / span);
            dashPairs += perRow * perRow * span;
        }
    }

    QRectF m_clamp;
    double m_dashPeriod;
    double m_deviceWidth;
    double m_bandRows;
    std::array<double, kBands> m_bandStarts; // edges beginning in a band, less those that ended before it
};

} // namespace

PaintWork PaintCost::path(const QPainterPath &path, const QTransform &toPicture, qint64 fillPixel,
    const std::optional<StrokeShape> &stroke) const
{
    const double width = stroke ? std::max(0.0, stroke->width) : 0.0;
    const double deviceWidth = width * kScale;
    const bool cosmetic = stroke && deviceWidth < 1.5;
    // Miter joins reach out up to twice the half width.
    const double pad = stroke ? std::max(width, 1.0 / kScale) : 0.0;
    OutlineWalk walk(m_visible, pad, stroke ? *stroke : StrokeShape {});
    QPointF previous;
    QPointF previousOwn;
    QPointF start;
    QPointF startOwn;
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF own(e.x, e.y);
        const QPointF p = toPicture.map(own);
        if (!finite(p))
            return {kUnaffordable, 0};
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (i > 0)
                walk.segment(previous, start, distance(previousOwn, startOwn)); // fills close every subpath
            start = p;
            startOwn = own;
            break;
        case QPainterPath::LineToElement:
            walk.segment(previous, p, distance(previousOwn, own));
            break;
        case QPainterPath::CurveToElement: {
            if (i + 2 >= count)
                return {kUnaffordable, 0};
            const QPointF c2(path.elementAt(i + 1).x, path.elementAt(i + 1).y);
            const QPointF end(path.elementAt(i + 2).x, path.elementAt(i + 2).y);
            const QPointF c2p = toPicture.map(c2);
            const QPointF endp = toPicture.map(end);
            if (!finite(c2p) || !finite(endp))
                return {kUnaffordable, 0};
            walk.curve(previous, p, c2p, endp, {distance(previousOwn, own), distance(own, c2), distance(c2, end)});
            previous = endp;
            previousOwn = end;
            i += 2;
            continue;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
        previous = p;
        previousOwn = own;
    }
    if (count > 0)
        walk.segment(previous, start, distance(previousOwn, startOwn));

    double work = double(cost::kSegment) * double(walk.segments);
    qint64 elements = walk.segments;

    const QRectF painted = walk.bounds.adjusted(-pad, -pad, pad, pad).intersected(m_visible);
    const double area = painted.isEmpty() ? 0.0 : painted.width() * painted.height() * kScale * kScale;
    const double rows = painted.isEmpty() ? 0.0 : painted.height() * kScale;
    // Filling sorts the edges crossing every row; a one-pixel line is drawn
    // segment by segment.
    double edgeRows = walk.edgeRows;
    double crossingPairs = fillPixel > 0 ? walk.crossingPairs() : 0.0;
    double outline = double(walk.segments);
    double covered = fillPixel > 0 ? double(fillPixel) * area : 0.0;
    if (stroke && cosmetic) {
        covered += 2.0 * double(cost::kPixel) * (walk.length + double(walk.segments));
    } else if (stroke) {
        // Each segment becomes a quadrilateral and a join; round ends are
        // arcs that Qt flattens in turn. Qt dashes every segment whole.
        const double joinElements = stroke->roundEnds ? std::ceil(std::sqrt(deviceWidth)) + 2 : 2;
        outline = double(walk.segments) * (4 + joinElements);
        if (stroke->dashPeriod > 0) {
            outline += walk.ownLength / stroke->dashPeriod * (4 + 2 * joinElements);
            crossingPairs += walk.dashPairs;
            // Dashes along a curve are cut from it in short pieces, each
            // stroked the pen's whole width.
            work += double(cost::kDashedCurveWidth) * deviceWidth * double(walk.curves);
        }
        // The outline, filled, has an edge on either side of every segment.
        edgeRows += walk.edgeRows + double(walk.segments) * deviceWidth;
        crossingPairs += 4 * walk.crossingPairs();
        covered += double(cost::kPixel)
            * std::min(area, walk.length * deviceWidth + double(walk.segments) * deviceWidth * deviceWidth);
        elements = std::max<qint64>(elements, units(outline));
    }
    work += (outline > double(walk.segments) ? double(cost::kOutlineElement) * outline : 0.0)
        + kPixelFactor
            * (double(cost::kEdgeRow) * (edgeRows + m_clipSpans * rows) + cost::kEdgePairRow * crossingPairs + covered);
    // A wide pen's round ends are curves too.
    const bool filled = fillPixel > 0 || (stroke && !cosmetic);
    // The antialiasing rasteriser splits every curve of a shape that reaches
    // into view by its whole length, however little of it shows; a wide
    // pen's outline has a curve on either side.
    if (filled) {
        const double outlines = (fillPixel > 0 ? 1 : 0) + (stroke && !cosmetic ? 2 : 0);
        work += (double(cost::kCurveLength) * walk.curveLength
                    + kPixelFactor * double(cost::kHiddenEdgeRow) * std::max(0.0, walk.hiddenRows))
            * outlines;
    }
    const bool curved = walk.curved || (stroke && !cosmetic && stroke->roundEnds);
    if (filled && beyondDevice(walk.bounds.adjusted(-pad, -pad, pad, pad))) {
        if (curved)
            return {units(work), elements, true};
        work += double(cost::kSegment) * kClipperFactor * double(elements);
    }
    return {units(work), elements};
}

bool PaintCost::beyondDevice(const QRectF &picture) const
{
    const QRectF device = m_pictureToDevice.mapRect(picture);
    const double farthest = std::max({std::abs(device.left()), std::abs(device.right()), std::abs(device.top()),
        std::abs(device.bottom()), device.width(), device.height()});
    return !(farthest <= kRasterCoordinateLimit);
}

qint64 PaintCost::area(const QRectF &picture, qint64 perPixel) const
{
    const QRectF painted = picture.normalized().intersected(m_visible);
    if (painted.isEmpty())
        return 0;
    const double rows = painted.height() * kScale;
    return units(kPixelFactor
        * (double(perPixel) * painted.width() * rows * kScale + double(cost::kEdgeRow) * m_clipSpans * rows));
}

} // namespace zarneko
