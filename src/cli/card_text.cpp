// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "cli/card_text.h"

#include "card/card.h"

namespace zarneko {

namespace {

constexpr int kColumns = 9;

// Column 0 to 8 of a number on the card: its tens, 80-90 sharing the last.
int columnOfNumber(int number)
{
    // Numbers 80-90 share the last column, because 90 / 10 would give 9, past the nine columns. So
    // 7 goes to column 0, 45 to 4 and 90 to 8.
    return number >= 80 ? kColumns - 1 : number / 10;
}

QString ruleLine(QStringView left, QStringView middle, QStringView right)
{
    QString line = left.toString();
    for (int column = 0; column < kColumns; ++column) {
        // Each column is four characters wide, matching the four-character cells of cardGrid.
        line += QStringLiteral("────");
        // The last column is closed by the right piece instead of a separator.
        line += column + 1 < kColumns ? middle : right;
    }
    return line + u'\n';
}

} // namespace

QString cardHeading(const Card &card)
{
    return QStringLiteral("Kart %1 (setin %2. kartı)").arg(card.number).arg(slotOfCard(card.number));
}

std::array<CardRow, 3> cardRows(const Card &card)
{
    return {card.rowA, card.rowB, card.rowC};
}

QString cardGrid(const Card &card)
{
    QString grid = ruleLine(u"┌", u"┬", u"┐");
    const auto rows = cardRows(card);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::array<int, kColumns> cells {};
        for (int number : rows[r])
            cells[std::size_t(columnOfNumber(number))] = number;
        grid += u'│';
        for (int number : cells)
            grid += (number == 0 ? QStringLiteral("    ") : QStringLiteral(" %1 ").arg(number, 2)) + u'│';
        grid += u'\n';
        // Inner rule lines separate the rows; after the last row the bottom rule closes the box.
        grid += r + 1 < rows.size() ? ruleLine(u"├", u"┼", u"┤") : ruleLine(u"└", u"┴", u"┘");
    }
    return grid;
}

} // namespace zarneko
