// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <vector>

// The main window's definition: every component, its place, looks and start
// state, as data. Places are client-area pixels; nothing scales with the screen.
namespace zarneko::window {

// The caption: its start, a run of spaces, its end (113 characters in all).
struct CaptionSpec
{
    const char *start;
    int spaces;
    const char *end;
};
inline constexpr CaptionSpec kCaption {"Zarneko...??", 86, "Tarvelo Yazılım"};
QString windowCaption();

inline constexpr QSize kClientSize {598, 447};
inline constexpr QPoint kFramePosition {263, 108};

struct FontSpec
{
    const char *family;
    int pixelSize;
    bool bold;
};

inline constexpr FontSpec kWindowFont {"MS Sans Serif", 11, false};
inline constexpr FontSpec kNumberCellFont {"MS Sans Serif", 24, true};
inline constexpr FontSpec kCardNumberCellFont {"Tahoma", 21, true};

// ---- The control strip, the card log grid and the sheet template's place ----

enum class ControlKind {
    Edit,
    Button,
    CloseButton, // button with the platform's close glyph
    CheckBox,
    LogGrid,
    SheetPlace, // the card sheet template: lies right of the client area, never seen
};

inline constexpr int kNoFocus = -1;

struct ControlRow
{
    const char *name;
    ControlKind kind;
    QRect place;
    const char *caption; // UTF-8; "&" marks the access key
    const char *hint; // nullptr: the control shows no tooltip
    bool visibleAtStart;
    int tabOrder; // kNoFocus: takes no keyboard focus
};

// "\?" keeps the seven question marks of Edit1's hint from reading as a trigraph.
// clang-format off
inline constexpr std::array<ControlRow, 10> kControls {{
    // name          kind                      place                    caption           hint                                                  visible tab
    {"Edit1",       ControlKind::Edit,        {16, 0, 41, 21},         "100",            "Secret Area (Key=??????\?)",                         true,  0},
    {"Button1",     ControlKind::Button,      {64, 0, 41, 25},         "Başlat",         "Sayı Üretim Kontrol ve istenilen sayiya gelmek! ",   true,  1},
    {"Button2",     ControlKind::Button,      {112, 0, 65, 25},        "Tek Oluştur",    "Kart Oluşturur!",                                    true,  20},
    {"Button3",     ControlKind::Button,      {184, 0, 65, 25},        "Ön izleme",      nullptr,                                              true,  22},
    {"Button4",     ControlKind::Button,      {256, 0, 57, 25},        "Yazdır",         nullptr,                                              true,  23},
    {"Button5",     ControlKind::Button,      {328, 0, 97, 25},        "Resim Değiştir", nullptr,                                              false, 76},
    {"CheckBox1",   ControlKind::CheckBox,    {440, 8, 57, 17},        "Rand",           nullptr,                                              true,  2},
    {"BitBtn1",     ControlKind::CloseButton, {512, 0, 75, 25},        "&Kapat",         "Tarvelo 2003",                                       true,  77},
    {"StringGrid1", ControlKind::LogGrid,     {384, 32, 209, 409},     "",               nullptr,                                              true,  19},
    {"QuickRep1",   ControlKind::SheetPlace,  {672, -64, 397, 561},    "",               nullptr,                                              true,  kNoFocus},
}};
// clang-format on

// Card log grid: column widths and row height of the cells themselves; each
// cell is followed by its one-pixel grid line.
inline constexpr std::array<int, 6> kLogColumnWidths {25, 33, 32, 31, 32, 30};
inline constexpr int kLogRowHeight = 24;
inline constexpr int kLogGridLine = 1;

// ---- The four card displays ----

// Names first, first+1, ... in rising order, such as StaticText6-StaticText10.
struct NameRange
{
    const char *prefix;
    int first;
};

// One row per card slot; per card row (A, B, C) its five number cells and its
// four blanks.
struct CardDisplayRow
{
    int slot;
    int top;
    std::array<NameRange, 3> numbers;
    const char *cardNumber;
    std::array<NameRange, 3> blanks;
};

// clang-format off
inline constexpr std::array<CardDisplayRow, 4> kCardDisplays {{
    // slot top   row A numbers        row B numbers        row C numbers         card number     row A blanks   row B blanks   row C blanks
    {1,   32,  {{{"A", 1},           {"B", 1},            {"C", 1}}},           "No1",          {{{"Shape", 1},  {"Shape", 5},  {"Shape", 9}}}},
    {2,   136, {{{"StaticText", 1},  {"StaticText", 6},   {"StaticText", 11}}}, "StaticText16", {{{"Shape", 13}, {"Shape", 17}, {"Shape", 21}}}},
    {3,   240, {{{"StaticText", 17}, {"StaticText", 22},  {"StaticText", 27}}}, "StaticText32", {{{"Shape", 25}, {"Shape", 29}, {"Shape", 33}}}},
    {4,   344, {{{"StaticText", 33}, {"StaticText", 38},  {"StaticText", 43}}}, "StaticText48", {{{"Shape", 37}, {"Shape", 41}, {"Shape", 45}}}},
}};
// clang-format on

// The columns (1 to 9) of each card row's numbers and blanks.
inline constexpr int kNumberColumns[3][5] = {{1, 3, 5, 7, 9}, {2, 4, 6, 8, 9}, {1, 3, 5, 7, 9}};
inline constexpr int kBlankColumns[3][4] = {{2, 4, 6, 8}, {1, 3, 5, 7}, {2, 4, 6, 8}};

inline constexpr int kCellLeft = 16; // column 1
inline constexpr int kColumnPitch = 40; // neighbouring cells share one pixel column
inline constexpr int kRowPitch = 32; // neighbouring rows share one pixel row
inline constexpr QSize kCellSize {41, 33};
// The blank under the card-number cell (row B, column 1) is narrower.
inline constexpr QRect kNarrowBlank {24, 32, 33, 33}; // y relative to the slot's top

enum class CellKind { Number, CardNumber, Blank };

// One cell of a card display, with everything the window needs to make it.
struct CardCellSpec
{
    QString name;
    CellKind kind;
    QRect place;
    QString startCaption; // empty for blanks
    int slot;
    int targetIndex; // 0-14 numbers A1..C5, 15 the card number; -1 for blanks
};

// Every cell of the four displays: the number and card-number cells in target
// order, then the blanks in the order Shape1 to Shape48.
std::vector<CardCellSpec> cardDisplayCells();

} // namespace zarneko::window
