// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet/sheet_template.h"

#include <algorithm>

namespace zarneko {

// Page.Values: BottomMargin, Length, TopMargin, Width, LeftMargin,
// RightMargin, ColumnSpace.
const PageValues kPageValues {100, 2970, 100, 2100, 100, 100, 0};

// The one detail band, white, 1.34 mm taller than the room between the
// margins: it runs into the bottom margin rather than onto a second page.
const BandValues kBandValues {2783.41666666667, 1899.70833333333};

// Kind, name, then Size.Values (Height, Left, Top, Width) as stored, in the
// stored drawing order. The positions follow no formula: some labels stand a
// pixel off their row, and the last frame is one pixel shorter.
// clang-format off
const std::array<TemplateElement, kElementCount> kSheetElements {{
    {ElementKind::Picture, "QRImage4", 613.833333333333, 264.583333333333, 1455.20833333333, 1359.95833333333},
    {ElementKind::Picture, "QRImage5", 608.541666666667, 264.583333333333, 2174.875, 1359.95833333333},
    {ElementKind::Picture, "QRImage1", 613.833333333333, 264.583333333333, 15.875, 1359.95833333333},
    {ElementKind::NumberLabel, "Ka1", 84.6666666666667, 365.125, 127, 95.25},
    {ElementKind::NumberLabel, "Ka2", 84.6666666666667, 635, 127, 95.25},
    {ElementKind::NumberLabel, "Ka3", 84.6666666666667, 889, 127, 95.25},
    {ElementKind::NumberLabel, "Ka4", 84.6666666666667, 1158.875, 127, 95.25},
    {ElementKind::NumberLabel, "Ka5", 84.6666666666667, 1418.16666666667, 127, 95.25},
    {ElementKind::NumberLabel, "Kb1", 84.6666666666667, 497.416666666667, 264.583333333333, 95.25},
    {ElementKind::NumberLabel, "Kb2", 84.6666666666667, 762, 264.583333333333, 95.25},
    {ElementKind::NumberLabel, "Kb3", 84.6666666666667, 1021.29166666667, 264.583333333333, 95.25},
    {ElementKind::NumberLabel, "Kb4", 84.6666666666667, 1291.16666666667, 259.291666666667, 95.25},
    {ElementKind::NumberLabel, "Kb5", 84.6666666666667, 1418.16666666667, 259.291666666667, 95.25},
    {ElementKind::NumberLabel, "Kc1", 84.6666666666667, 365.125, 391.583333333333, 95.25},
    {ElementKind::NumberLabel, "Kc2", 84.6666666666667, 629.708333333333, 391.583333333333, 95.25},
    {ElementKind::NumberLabel, "Kc3", 84.6666666666667, 894.291666666667, 391.583333333333, 95.25},
    {ElementKind::NumberLabel, "Kc4", 84.6666666666667, 1164.16666666667, 391.583333333333, 95.25},
    {ElementKind::NumberLabel, "Kc5", 84.6666666666667, 1428.75, 391.583333333333, 95.25},
    {ElementKind::CardNumberLabel, "KNo", 84.6666666666667, 354.541666666667, 264.583333333333, 111.125},
    {ElementKind::Separator, "QRShape1", 47.625, 0, 677.333333333333, 1910.29166666667},
    {ElementKind::Picture, "QRImage3", 613.833333333333, 264.583333333333, 735.541666666667, 1359.95833333333},
    {ElementKind::NumberLabel, "Ka11", 84.6666666666667, 365.125, 846.666666666667, 95.25},
    {ElementKind::NumberLabel, "Ka12", 84.6666666666667, 635, 846.666666666667, 95.25},
    {ElementKind::NumberLabel, "Ka13", 84.6666666666667, 889, 846.666666666667, 95.25},
    {ElementKind::NumberLabel, "Ka14", 84.6666666666667, 1158.875, 846.666666666667, 95.25},
    {ElementKind::NumberLabel, "Ka15", 84.6666666666667, 1418.16666666667, 846.666666666667, 95.25},
    {ElementKind::NumberLabel, "Kb11", 84.6666666666667, 497.416666666667, 984.25, 95.25},
    {ElementKind::NumberLabel, "Kb12", 84.6666666666667, 762, 984.25, 95.25},
    {ElementKind::NumberLabel, "Kb13", 84.6666666666667, 1021.29166666667, 984.25, 95.25},
    {ElementKind::NumberLabel, "Kb14", 84.6666666666667, 1291.16666666667, 978.958333333333, 95.25},
    {ElementKind::NumberLabel, "Kb15", 84.6666666666667, 1418.16666666667, 978.958333333333, 95.25},
    {ElementKind::NumberLabel, "Kc11", 84.6666666666667, 365.125, 1111.25, 95.25},
    {ElementKind::NumberLabel, "Kc12", 84.6666666666667, 629.708333333333, 1111.25, 95.25},
    {ElementKind::NumberLabel, "Kc13", 84.6666666666667, 894.291666666667, 1111.25, 95.25},
    {ElementKind::NumberLabel, "Kc14", 84.6666666666667, 1164.16666666667, 1111.25, 95.25},
    {ElementKind::NumberLabel, "Kc15", 84.6666666666667, 1428.75, 1111.25, 95.25},
    {ElementKind::CardNumberLabel, "KNo1", 84.6666666666667, 354.541666666667, 984.25, 111.125},
    {ElementKind::Separator, "QRShape2", 21.1666666666667, 0, 1391.70833333333, 1910.29166666667},
    {ElementKind::NumberLabel, "Ka21", 84.6666666666667, 365.125, 1566.33333333333, 95.25},
    {ElementKind::NumberLabel, "Ka22", 84.6666666666667, 635, 1566.33333333333, 95.25},
    {ElementKind::NumberLabel, "Ka23", 84.6666666666667, 889, 1566.33333333333, 95.25},
    {ElementKind::NumberLabel, "Ka24", 84.6666666666667, 1158.875, 1566.33333333333, 95.25},
    {ElementKind::NumberLabel, "Ka25", 84.6666666666667, 1418.16666666667, 1566.33333333333, 95.25},
    {ElementKind::NumberLabel, "Kb21", 84.6666666666667, 497.416666666667, 1703.91666666667, 95.25},
    {ElementKind::NumberLabel, "Kb22", 84.6666666666667, 762, 1703.91666666667, 95.25},
    {ElementKind::NumberLabel, "Kb23", 84.6666666666667, 1021.29166666667, 1703.91666666667, 95.25},
    {ElementKind::NumberLabel, "Kb24", 84.6666666666667, 1291.16666666667, 1698.625, 95.25},
    {ElementKind::NumberLabel, "Kb25", 84.6666666666667, 1418.16666666667, 1698.625, 95.25},
    {ElementKind::NumberLabel, "Kc21", 84.6666666666667, 365.125, 1830.91666666667, 95.25},
    {ElementKind::NumberLabel, "Kc22", 84.6666666666667, 629.708333333333, 1830.91666666667, 95.25},
    {ElementKind::NumberLabel, "Kc23", 84.6666666666667, 894.291666666667, 1830.91666666667, 95.25},
    {ElementKind::NumberLabel, "Kc24", 84.6666666666667, 1164.16666666667, 1830.91666666667, 95.25},
    {ElementKind::NumberLabel, "Kc25", 84.6666666666667, 1428.75, 1830.91666666667, 95.25},
    {ElementKind::CardNumberLabel, "KNo2", 84.6666666666667, 354.541666666667, 1703.91666666667, 111.125},
    {ElementKind::NumberLabel, "Ka31", 84.6666666666667, 365.125, 2286, 95.25},
    {ElementKind::NumberLabel, "Ka32", 84.6666666666667, 635, 2286, 95.25},
    {ElementKind::NumberLabel, "Ka33", 84.6666666666667, 889, 2286, 95.25},
    {ElementKind::NumberLabel, "Ka34", 84.6666666666667, 1158.875, 2286, 95.25},
    {ElementKind::NumberLabel, "Ka35", 84.6666666666667, 1418.16666666667, 2286, 95.25},
    {ElementKind::NumberLabel, "Kb31", 84.6666666666667, 497.416666666667, 2423.58333333333, 95.25},
    {ElementKind::NumberLabel, "Kb32", 84.6666666666667, 762, 2423.58333333333, 95.25},
    {ElementKind::NumberLabel, "Kb33", 84.6666666666667, 1021.29166666667, 2423.58333333333, 95.25},
    {ElementKind::NumberLabel, "Kb34", 84.6666666666667, 1291.16666666667, 2418.29166666667, 95.25},
    {ElementKind::NumberLabel, "Kb35", 84.6666666666667, 1418.16666666667, 2418.29166666667, 95.25},
    {ElementKind::NumberLabel, "Kc31", 84.6666666666667, 365.125, 2550.58333333333, 95.25},
    {ElementKind::NumberLabel, "Kc32", 84.6666666666667, 629.708333333333, 2550.58333333333, 95.25},
    {ElementKind::NumberLabel, "Kc33", 84.6666666666667, 894.291666666667, 2550.58333333333, 95.25},
    {ElementKind::NumberLabel, "Kc34", 84.6666666666667, 1164.16666666667, 2550.58333333333, 95.25},
    {ElementKind::NumberLabel, "Kc35", 84.6666666666667, 1428.75, 2550.58333333333, 95.25},
    {ElementKind::CardNumberLabel, "KNo3", 84.6666666666667, 354.541666666667, 2423.58333333333, 111.125},
    {ElementKind::Separator, "QRShape3", 47.625, 0, 2106.08333333333, 1910.29166666667},
}};
// clang-format on

namespace {

// Each slot's sixteen labels are listed in labelName's index order: five in row a, five in row b,
// five in row c, then the card number. The table is indexed by slot - 1. Every name listed here is
// in kSheetElements, so findElement finds each of them.
constexpr std::array<std::array<std::string_view, 16>, kSlotCount> kLabelNames {{
    {"Ka1", "Ka2", "Ka3", "Ka4", "Ka5", "Kb1", "Kb2", "Kb3", "Kb4", "Kb5", "Kc1", "Kc2", "Kc3", "Kc4", "Kc5", "KNo"},
    {"Ka11", "Ka12", "Ka13", "Ka14", "Ka15", "Kb11", "Kb12", "Kb13", "Kb14", "Kb15", "Kc11", "Kc12", "Kc13", "Kc14",
        "Kc15", "KNo1"},
    {"Ka21", "Ka22", "Ka23", "Ka24", "Ka25", "Kb21", "Kb22", "Kb23", "Kb24", "Kb25", "Kc21", "Kc22", "Kc23", "Kc24",
        "Kc25", "KNo2"},
    {"Ka31", "Ka32", "Ka33", "Ka34", "Ka35", "Kb31", "Kb32", "Kb33", "Kb34", "Kb35", "Kc31", "Kc32", "Kc33", "Kc34",
        "Kc35", "KNo3"},
}};

// The frames' tops in kSheetElements are 15.9, 735.5, 1455.2 and 2174.9 in this order, so slot 1
// is the top card and slot 4 the bottom one, and no QRImage2 exists. Each frame encloses its
// slot's labels: slot 2's frame runs from 735.5 to 1349.4, and its labels from 846.7 to 1195.9.
constexpr std::array<std::string_view, kSlotCount> kFrameNames {"QRImage1", "QRImage3", "QRImage4", "QRImage5"};

} // namespace

QString toQString(std::string_view name)
{
    // The length is given because a string_view need not end in a null. The template's names are
    // ASCII, so reading them as Latin-1 gives the same text.
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QString reportTitle()
{
    // The title is stored as UTF-8 bytes ending in the literal's null.
    return QString::fromUtf8(kReportSettings.title);
}

// Only CardNumberLabel gets 18 pt yellow. Every other kind falls through to 19 pt black, Picture
// and Separator included if they are asked for.
LabelStyle labelStyle(ElementKind kind)
{
    // Number digits black (the window-text colour), card numbers yellow.
    if (kind == ElementKind::CardNumberLabel)
        return {18, qRgb(255, 255, 0)};
    return {19, qRgb(0, 0, 0)};
}

std::string_view labelName(int slot, int index)
{
    // The slot counts from 1 and the index from 0. at() throws std::out_of_range for a slot
    // outside 1-4 or an index outside 0-15; slot 0 wraps to a huge size_t and throws too. For
    // example, labelName(2, 13) is kLabelNames[1][13], "Kc14".
    return kLabelNames.at(static_cast<std::size_t>(slot - 1)).at(static_cast<std::size_t>(index));
}

std::string_view frameName(int slot)
{
    // frameName(3) is "QRImage4"; a slot outside 1-4 throws as in labelName.
    return kFrameNames.at(static_cast<std::size_t>(slot - 1));
}

const TemplateElement *findElement(std::string_view name)
{
    // This is a linear, case-sensitive search over the 71 elements, whose names are all distinct.
    const auto it = std::find_if(
        kSheetElements.begin(), kSheetElements.end(), [name](const TemplateElement &e) { return e.name == name; });
    // The pointer points into the static array, so it stays valid for the program's life. An
    // unknown name gives null.
    return it == kSheetElements.end() ? nullptr : &*it;
}

} // namespace zarneko
