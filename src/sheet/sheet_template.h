// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QColor>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>

#include <array>
#include <span>
#include <string_view>

namespace zarneko {

// The card sheet's page template as stored. Every length is in tenths of a
// millimetre; element positions are measured from the band's top-left corner.

struct PageValues
{
    double bottomMargin;
    double length;
    double topMargin;
    double width;
    double leftMargin;
    double rightMargin;
    double columnSpace;
};

struct BandValues
{
    double height;
    double width;
};

enum class ElementKind { Picture, NumberLabel, CardNumberLabel, Separator };

// One printable element: its kind, name and stored Size.Values.
struct TemplateElement
{
    ElementKind kind;
    std::string_view name;
    double height;
    double left;
    double top;
    double width;

    QRectF rect() const { return QRectF(left, top, width, height); }
};

// How each kind of label is printed: Arial bold at its point size and colour.
struct LabelStyle
{
    int pointSize;
    QRgb colour;
};

// The report's stored printer settings: A4 portrait, one copy, one-sided,
// the automatic paper source, all pages. The title names the preview window
// and the print job.
struct ReportSettings
{
    const char *title;
    QPageSize::PageSizeId paperSize;
    QPageLayout::Orientation orientation;
    int copies;
    bool duplex;
};

inline constexpr ReportSettings kReportSettings {"Zarneko Kart", QPageSize::A4, QPageLayout::Portrait, 1, false};
inline constexpr int kSlotCount = 4;
// A picture pixel and a pen pixel are one pixel of a 96-per-inch screen.
inline constexpr double kTenthsPerScreenPixel = 254.0 / 96.0;
inline constexpr int kLabelCount = 64;
inline constexpr int kElementCount = 71; // 4 frames, 64 labels, 3 separators

extern const PageValues kPageValues;
extern const BandValues kBandValues;
// Every element in the stored drawing order.
extern const std::array<TemplateElement, kElementCount> kSheetElements;

LabelStyle labelStyle(ElementKind kind);
QString reportTitle();
// An element's name as Qt text.
QString toQString(std::string_view name);

// The name of a slot's label: index 0-4 row A, 5-9 row B, 10-14 row C, 15 the
// card number ("Ka1", "Kb14", "KNo3").
std::string_view labelName(int slot, int index);
// The picture frame of a slot: "QRImage1", "QRImage3", "QRImage4", "QRImage5".
std::string_view frameName(int slot);

const TemplateElement *findElement(std::string_view name);

} // namespace zarneko
