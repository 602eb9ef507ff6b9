// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "picture/draw_budget.h"
#include "picture/metafile_bytes.h"
#include "picture/paint_cost.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QTransform>

#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace zarneko {

// Largest natural size of a metafile either way, in pixels; a larger one is
// not valid rather than a picture too big to draw.
inline constexpr qint64 kMaxMetafilePixels = 100000;
// The raster operation that copies a bitmap as it is.
inline constexpr quint32 kSrcCopy = 0x00CC0020;

// The drawing objects a metafile creates and selects.
struct GdiPen
{
    quint32 style = 0; // line style, end cap and join bits as metafiles store them
    double width = 0; // logical units; 0 draws one pixel wide
    QColor colour = Qt::black;
    // The pen's own dash pattern, dash and gap lengths in turn: logical
    // units for a geometric pen, reference-device pixels for a cosmetic one.
    std::vector<double> dashes;
};

struct GdiBrush
{
    enum Style : quint32 { Solid = 0, Null = 1, Hatched = 2, Pattern = 3 };
    quint32 style = Solid;
    QColor colour = Qt::white;
    quint32 hatch = 0;
    // A pattern's bitmap as the record stores it: header and colour table,
    // then the pixels, or the pixels apart. It is decoded when the brush
    // paints, and charged then, so no brush keeps a bitmap in memory (the
    // canvas keeps the last one decoded).
    ByteView patternInfo;
    ByteView patternBits;
    // A two-colour pattern that paints its first colour in the text colour
    // and its second in the background colour, at the time it paints.
    bool mono = false;
};

struct GdiFont
{
    qint32 height = 0; // logical units; negative: character height, positive: cell height
    qint32 escapement = 0; // tenths of a degree, counter-clockwise
    qint32 weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    quint8 charSet = 0;
    QString face;
};

// Palettes, regions and old-style bitmaps hold an object slot but draw nothing here.
struct GdiOther
{
};

using GdiObject = std::variant<std::monostate, GdiPen, GdiBrush, GdiFont, GdiOther>;

// A bitmap embedded in a record, decoded; null when its header is refused
// or its pixels are cut short.
struct EmbeddedBitmap
{
    QImage image;
    bool bottomUp = false;
    // Source rectangles of DIB records count rows from the bottom in bottom-up bitmaps.
    QRectF fromDibSource(QRectF source) const
    {
        if (bottomUp)
            source.moveTop(double(image.height()) - source.bottom());
        return source;
    }
};

// The mapping modes, window and viewport rules, and the state that SaveDC
// keeps, of the device context a metafile draws on.
struct GdiState
{
    GdiPen pen;
    GdiBrush brush;
    GdiFont font;
    QColor textColour = Qt::black;
    QColor backColour = Qt::white;
    bool opaqueBackground = true;
    quint32 textAlign = 0;
    // Spacing added to text written without its own advances, logical
    // units: after every character, and spread over the spaces of a line.
    qint32 charExtra = 0;
    qint32 breakExtra = 0;
    qint32 breakCount = 0;
    bool windingFill = false;
    bool clockwiseArcs = false;
    quint32 rop2 = 13; // the mix of pen and brush with what is drawn: copy the pen

    int mapMode = 1;
    QPointF windowOrg;
    QPointF windowExt {1, 1};
    QPointF viewportOrg;
    QPointF viewportExt {1, 1};
    QTransform world;
    QPointF current;

    bool clipped = false;
    QRegion clip; // picture pixels
    quint64 clipId = 0; // names each clip region made, so restoring one already applied changes nothing
};

// Plays GDI drawing operations on a QPainter. Coordinates are the
// metafile's logical units; the world transform, the page mapping and then
// `deviceToPicture` take them to picture pixels. Every operation is charged
// to the draw's budget before it is done: once the budget is spent nothing
// more is drawn, so no file can keep the painter busy for long or make it
// take more than a bounded amount of memory.
class GdiCanvas
{
public:
    enum MapMode { Text = 1, LoMetric, HiMetric, LoEnglish, HiEnglish, Twips, Isotropic, Anisotropic };
    enum ClipMode { And = 1, Or, Xor, Diff, Copy };

    // Most points, characters or rectangles one record may hold; a record
    // with more is left out, whatever the budget.
    static constexpr qint64 kMostRecordItems = qint64(1) << 20;
    // Most path elements one drawing call may make Qt build, and most a
    // path bracket may gather.
    static constexpr qint64 kMostElements = qint64(2) << 20;

    // devicePixelsPerMm serves the metric mapping modes; clipping never
    // reaches beyond the picture's own rectangle.
    GdiCanvas(QPainter &painter, QSize pictureSize, const QTransform &deviceToPicture, QPointF devicePixelsPerMm);
    ~GdiCanvas();
    GdiCanvas(const GdiCanvas &) = delete;
    GdiCanvas &operator=(const GdiCanvas &) = delete;

    GdiState &state() { return m_state; }
    void select(const GdiObject &object);
    // `bits` empty: the pixels follow the header and colour table in `info`.
    EmbeddedBitmap decodeBitmap(ByteView info, ByteView bits = {});
    // A two-colour bitmap with its colour table replaced: a mask (black for
    // bit 0, white for bit 1) or a mono pattern in the given colours. Other
    // bitmaps decode as they are.
    EmbeddedBitmap decodeMono(ByteView info, ByteView bits, QRgb zero, QRgb one);
    bool exhausted() const { return m_budget.exhausted(); }
    // Charges work; false when the budget is gone.
    bool spend(qint64 units) { return m_budget.spend(units); }
    // Charges the `count` items a record is about to read, at `unitCost`
    // each, before they take any memory; false when the record holds more
    // than one record may or the budget is gone.
    bool takeItems(qint64 count, qint64 unitCost);

    void saveState();
    void restoreState(qint32 which); // negative: relative, positive: absolute level

    // Logical units to picture pixels, with the world transform.
    QTransform logicalToPicture() const;
    void setWorldTransform(const QTransform &world);

    void moveTo(QPointF p);
    void lineTo(QPointF p);
    void polyline(const std::vector<QPointF> &points, bool fromCurrent);
    void polyBezier(const std::vector<QPointF> &points, bool fromCurrent);
    // Points with their own kinds (move, line, Bézier, closing), from the current position.
    void polyDraw(const std::vector<QPointF> &points, ByteView kinds);
    void polyPolygon(const std::vector<std::vector<QPointF>> &polygons);
    void polyPolyline(const std::vector<std::vector<QPointF>> &lines);
    void rectangle(const QRectF &box);
    // Region fills: the brush alone, no outline.
    void fillRects(const std::vector<QRectF> &rects);
    void roundRect(const QRectF &box, QSizeF corner);
    void ellipse(const QRectF &box);
    enum class ArcKind { Arc, ArcTo, Chord, Pie };
    void arc(ArcKind kind, const QRectF &box, QPointF start, QPointF end);
    void angleArc(QPointF centre, double radius, double startDegrees, double sweepDegrees);
    void setPixel(QPointF p, const QColor &colour);
    // Region outlines: `stroke` wide strokes of the brush inside the
    // region's edges, logical units.
    void frameRects(const std::vector<QRectF> &rects, QSizeF stroke);
    // Turns every pixel of the rectangles into its inverse colour.
    void invertRects(const std::vector<QRectF> &rects);

    // A corner of a gradient fill: where it is and its colour.
    struct GradientVertex
    {
        QPointF at;
        QColor colour;
    };
    // A rectangle shaded from its left edge to its right, or top to bottom.
    void gradientRect(const GradientVertex &from, const GradientVertex &to, bool vertical);
    // A triangle whose colour blends between its corners.
    void gradientTriangle(const std::array<GradientVertex, 3> &corners);

    // ETO_OPAQUE and ETO_CLIPPED use `box`; `dx` holds logical advances, or
    // is empty. With ETO_GLYPH_INDEX the text holds glyph numbers of the font.
    void textOut(QPointF reference, const QString &text, const std::vector<double> &dx, quint32 options,
        const std::optional<QRectF> &box);

    // `source` in bitmap pixels, top-down; a null image draws nothing.
    void stretchBitmap(
        const QImage &image, const QRectF &dest, const QRectF &source, quint32 rop, double opacity = 1.0);
    // `place` takes bitmap pixels to logical units, as a parallelogram may.
    void placeBitmap(
        const QImage &image, const QTransform &place, const QRectF &source, quint32 rop, double opacity = 1.0);
    void patternBlit(const QRectF &dest, quint32 rop);
    // A block transfer whose mask picks, pixel by pixel, the raster operation
    // of the foreground (mask bit 1) or the background (bit 0). `mask` as
    // decodeMono gives it; `maskAt`: the mask pixel under the source's first.
    void maskBlit(const QImage &source, const QImage &mask, QPoint maskAt, const QRectF &dest, const QRectF &sourceRect,
        quint32 rop4);

    void beginPath();
    void endPath() { m_pathOpen = false; }
    void abortPath();
    void closeFigure();
    void fillPath(bool fill, bool stroke);
    void selectClipPath(int mode);

    void intersectClipRect(const QRectF &box);
    void excludeClipRect(const QRectF &box);
    // Rectangles in device units; an empty list with Copy removes the clip.
    void selectClipRects(const std::vector<QRectF> &rects, int mode);

private:
    EmbeddedBitmap decodeWith(ByteView info, ByteView bits, const std::optional<std::array<QRgb, 2>> &mono);
    QTransform pageTransform() const;
    void emitPath(const QPainterPath &logical, bool fill, bool stroke);
    // Adds picture-pixel elements to the open path bracket, within its bound.
    bool keepInPath(qint64 elements);
    // Brings the painter's clip up to the state's, charged; false when the budget is gone.
    bool clipReady();
    // Charges a drawing call; false when it cannot be drawn.
    bool afford(const PaintWork &work);
    PaintWork pathWork(const QPainterPath &path, const QTransform &toPicture, bool fill, bool stroke) const;
    // `toPicture`: what the painter's coordinates are, relative to picture pixels.
    void prepare(bool fill, bool stroke, const QTransform &toPicture);
    void combineClip(const QRegion &region, int mode);
    QPen currentPen() const;
    std::optional<StrokeShape> strokeShape(const QTransform &toPicture) const;
    qint64 fillPixelCost() const;
    QFont textFont(double yScale) const;
    QBrush currentBrush(const QTransform &toPicture);
    // Picture pixels covered by a rectangle of the given coordinates.
    QRectF pictureBounds(const QRectF &rect, const QTransform &toPicture) const;

    QRegion toRegion(const QPolygonF &picturePolygon, Qt::FillRule rule = Qt::OddEvenFill);
    // Fills a path of picture pixels with a brush of its own under the given
    // painter mode; `perPixel` is what a pixel of it costs.
    void fillPicturePath(const QPainterPath &path, const QBrush &brush, qint64 perPixel,
        QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver);
    // The painter's mode for a raster operation, where the device has raster
    // operations; SourceOver where it has not.
    QPainter::CompositionMode ropMode(QPainter::CompositionMode mode) const;

    QPainter &m_painter;
    QRect m_pictureRect;
    QTransform m_base; // the caller's transform
    QTransform m_deviceToPicture;
    QPointF m_devicePixelsPerMm;
    GdiState m_state;
    std::vector<GdiState> m_saved;
    // The last pattern decoded and where its bytes are: a picture fills
    // shape after shape with one brush, and pays for the bitmap once.
    ByteView m_patternInfo;
    ByteView m_patternBits;
    QImage m_pattern;
    std::array<QRgb, 2> m_patternColours {}; // a mono pattern's colours when it was decoded
    bool m_callerClipped = false;
    QRectF m_callerVisible; // picture pixels that the caller's clip and the device leave visible
    quint64 m_appliedClipId = 0;
    quint64 m_lastClipId = 0;
    bool m_pathOpen = false;
    bool m_figureOpen = false;
    QPainterPath m_path; // picture pixels
    DrawBudget m_budget;
    PaintCost m_cost;
};

// Text that metafiles store in a Windows code page, chosen by the font's character set.
QString decodeAnsiText(ByteView bytes, quint8 charSet);
// A COLORREF: red, green and blue bytes, then a flags byte that is ignored.
QColor colourRef(quint32 value);

} // namespace zarneko
