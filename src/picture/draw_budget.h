// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QtGlobal>

namespace zarneko {

// Metafiles are drawn for output into images of this resolution (sharp on
// paper, a frame's image a few megabytes), and every draw of a metafile is
// charged as if it drew so, antialiased, whatever the device it draws on: so
// a picture too heavy for the budget is cut at the same place on the screen,
// on paper and in a PDF, and the preview shows what prints.
inline constexpr double kOutputDotsPerInch = 300.0;
inline constexpr double kChargedDevicePixelsPerPicturePixel = kOutputDotsPerInch / 96.0;

// What each kind of work of a metafile draw costs, in units of about a
// nanosecond of this machine's time, measured while other work shared it
// (bench/hostile_pictures). Records, points, object-table searches, clip
// changes and glyphs cost by count; what is painted costs by the device
// pixels it covers and the scanlines its edges cross, at the output's
// resolution.
namespace cost {
inline constexpr qint64 kRecord = 40;
inline constexpr qint64 kPoint = 250; // read, kept, put in a path and mapped
inline constexpr qint64 kSegment = 60; // a flattened segment Qt builds and sorts
inline constexpr qint64 kOutlineElement = 300; // an element of a wide pen's outline, dashes and round ends included
inline constexpr qint64 kEdgeRow = 4; // an edge crossing one scanline
inline constexpr qint64 kHiddenEdgeRow = 45; // an edge crossing a scanline above or below the view, antialiased
inline constexpr qint64 kCurveLength = 40; // a device pixel along a filled curve, in view or not
inline constexpr qint64 kDashedCurveWidth = 40'000; // a device pixel of a wide pen's width, for each curve it dashes
inline constexpr double kEdgePairRow = 3; // two edges crossing the same scanline: the rasteriser sorts them
inline constexpr qint64 kPixel = 1; // a device pixel filled with a plain colour
inline constexpr qint64 kPatternPixel = 8; // a device pixel of a hatch or a bitmap pattern
inline constexpr qint64 kImagePixel = 12; // a device pixel of a scaled, blended bitmap
inline constexpr qint64 kDecodedPixel = 28; // a bitmap pixel decoded from a record, or passed over once more
inline constexpr qint64 kCharacter = 300; // decoding, shaping and laying out one character
inline constexpr qint64 kLargeGlyph = 700'000; // a glyph too large for Qt's glyph cache, drawn as an outline
inline constexpr qint64 kPaintCall = 300; // handing one drawing to the painter
inline constexpr qint64 kPixelSet = 1000; // one pixel set alone: the painter's transform and mode, then its fill
inline constexpr qint64 kClipRect = 200; // a rectangle of a clip region made, for the memory it keeps
inline constexpr qint64 kClipRectPass = 20; // a rectangle a clip operation goes over
inline constexpr qint64 kSlotSearch = 40; // finding the lowest free object slot
inline constexpr qint64 kSavedState = 400; // copying the drawing state
} // namespace cost

// The work one draw of a metafile may do. Every cost is charged before the
// work is done or the memory taken; once a charge does not fit, nothing more
// is drawn and what is drawn so far stays. The limit keeps any file, however
// hostile, to about a second a draw at the sheet's size, while ordinary
// pictures use a small part of it.
class DrawBudget
{
public:
    static constexpr qint64 kLimit = 1'000'000'000;

    // Charges `units` and says whether they fit; a charge that does not fit
    // ends the draw.
    bool spend(qint64 units)
    {
        if (m_exhausted || units > m_left) {
            m_exhausted = true;
            return false;
        }
        m_left -= qMax<qint64>(0, units);
        return true;
    }
    bool exhausted() const { return m_exhausted; }
    qint64 left() const { return m_left; }

private:
    qint64 m_left = kLimit;
    bool m_exhausted = false;
};

} // namespace zarneko
