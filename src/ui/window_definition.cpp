// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "ui/window_definition.h"

namespace zarneko::window {

QString windowCaption()
{
    // The caption is the start, then 86 spaces, then the end.
    return QString::fromUtf8(kCaption.start) + QString(kCaption.spaces, u' ') + QString::fromUtf8(kCaption.end);
}

namespace {

QString nameAt(const NameRange &range, int offset)
{
    // For example, {"StaticText", 6} at offset 2 gives "StaticText8".
    return QString::fromLatin1(range.prefix) + QString::number(range.first + offset);
}

QRect cellPlace(int top, int cardRow, int column)
{
    // Columns count from 1. For example, slot 2 (top 136), row B, column 4 gives left 16 + 40 * 3
    // = 136, top 136 + 32 = 168, size 41 x 33.
    return {QPoint(kCellLeft + kColumnPitch * (column - 1), top + kRowPitch * cardRow), kCellSize};
}

// Column 1 of rows A and C starts at "0", every other number cell at "8".
QString numberStartCaption(int cardRow, int column)
{
    // Rows are numbered 0 to 2, so cardRow != 1 means row A or row C.
    return (column == 1 && cardRow != 1) ? QStringLiteral("0") : QStringLiteral("8");
}

} // namespace

std::vector<CardCellSpec> cardDisplayCells()
{
    std::vector<CardCellSpec> cells;
    for (const CardDisplayRow &display : kCardDisplays) {
        for (int cardRow = 0; cardRow < 3; ++cardRow) {
            for (int k = 0; k < 5; ++k) {
                const int column = kNumberColumns[cardRow][k];
                // Row C's fifth number gets target index 2 * 5 + 4 = 14.
                cells.push_back(
                    {nameAt(display.numbers[cardRow], k), CellKind::Number, cellPlace(display.top, cardRow, column),
                        numberStartCaption(cardRow, column), display.slot, cardRow * 5 + k});
            }
        }
        // Row B has no number in column 1, so the card-number cell takes that place.
        cells.push_back({QString::fromLatin1(display.cardNumber), CellKind::CardNumber, cellPlace(display.top, 1, 1),
            QStringLiteral("0"), display.slot, 15});
    }
    // Blanks come in a second pass after every number cell: 4 displays x 3 rows x 4 blanks gives
    // Shape1 to Shape48 in order.
    for (const CardDisplayRow &display : kCardDisplays) {
        for (int cardRow = 0; cardRow < 3; ++cardRow) {
            for (int k = 0; k < 4; ++k) {
                const int column = kBlankColumns[cardRow][k];
                // Row B's column-1 blank lies under the card-number cell and uses the narrower
                // rectangle, shifted down by the slot's top.
                const bool narrow = cardRow == 1 && column == 1;
                const QRect place
                    = narrow ? kNarrowBlank.translated(0, display.top) : cellPlace(display.top, cardRow, column);
                cells.push_back({nameAt(display.blanks[cardRow], k), CellKind::Blank, place, {}, display.slot, -1});
            }
        }
    }
    return cells;
}

} // namespace zarneko::window
