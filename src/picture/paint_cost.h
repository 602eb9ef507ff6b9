// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "picture/draw_budget.h"

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <optional>

namespace zarneko {

// A pen as the cost of a stroke sees it, in picture pixels.
struct StrokeShape
{
    double width = 0; // below a device pixel: a one-pixel line
    // Length of one repeat of the dash pattern in the path's own coordinates,
    // where Qt lays the dashes out; 0: solid.
    double dashPeriod = 0;
    bool roundEnds = true; // round joins and caps
};

// Budget units and the number of path elements Qt builds for one drawing call.
struct PaintWork
{
    qint64 units = 0;
    qint64 elements = 0;
    // Reaches so far beyond the device that Qt would cut it with its general
    // path clipper, whose work on large curves no estimate bounds.
    bool beyondDevice = false;
};

// What painting costs, estimated from the geometry before Qt is asked to
// draw it: the segments Qt flattens and strokes, the scanlines their edges
// cross and the pixels they cover, charged at the output's resolution,
// antialiased, on every device (kChargedDevicePixelsPerPicturePixel). Only
// what lies inside the visible rectangle counts where Qt clips it away as
// well.
class PaintCost
{
public:
    // `pictureToDevice`: where picture pixels land on the device, for what
    // Qt's rasteriser can take there.
    void setDevice(const QTransform &pictureToDevice) { m_pictureToDevice = pictureToDevice; }
    // Device pixels a picture pixel is charged as.
    static constexpr double scale() { return kChargedDevicePixelsPerPicturePixel; }
    // `visible`: the part of the picture that can show, in picture pixels.
    void setVisible(const QRectF &visible) { m_visible = visible; }
    // Clip spans a scanline meets on average: each costs on every row painted.
    void setClipSpansPerRow(double spans) { m_clipSpans = spans; }

    // Filling and stroking a path whose coordinates `toPicture` maps to
    // picture pixels; `fillPixel` is the cost of a filled pixel.
    PaintWork path(const QPainterPath &path, const QTransform &toPicture, qint64 fillPixel,
        const std::optional<StrokeShape> &stroke) const;
    // Covering a rectangle of picture pixels.
    qint64 area(const QRectF &picture, qint64 perPixel) const;
    // Whether a shape filled over these picture pixels reaches beyond what
    // Qt's rasteriser takes without cutting it first.
    bool beyondDevice(const QRectF &picture) const;

private:
    QTransform m_pictureToDevice;
    QRectF m_visible;
    double m_clipSpans = 0;
};

} // namespace zarneko
