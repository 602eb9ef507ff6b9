// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "game/winner_index.h"

#include "card/card_cursor.h"
#include "game/cards_in_play.h"

#include <algorithm>

namespace zarneko {

namespace {

constexpr int kNumbersPerCard = kRowsPerCard * kNumbersPerRow;

} // namespace

WinnerIndex::WinnerIndex(const CardsInPlay &cards)
    : m_rows(std::size_t(cards.count()) * kNumbersPerCard)
    , m_calledInRow(std::size_t(cards.count()) * kRowsPerCard)
    , m_completeRows(std::size_t(cards.count()))
{
    // Every card's fifteen numbers in play order, row by row; then a counting
    // sort by number, which leaves each number's rows in ascending order.
    std::vector<std::uint8_t> numbers(m_rows.size());
    auto out = numbers.begin();
    for (const CardRange &range : cards.ranges()) {
        CardCursor cursor(range.first);
        for (std::int64_t k = 0; k < range.count(); ++k) {
            const Card card = cursor.next();
            for (const CardRow *row : {&card.rowA, &card.rowB, &card.rowC})
                out = std::copy(row->begin(), row->end(), out);
        }
    }
    std::array<std::uint32_t, kHighestNumber + 1> next {};
    for (std::uint8_t n : numbers)
        ++next[n];
    std::uint32_t start = 0;
    for (int n = 0; n <= kHighestNumber; ++n) {
        const std::uint32_t count = next[std::size_t(n)];
        next[std::size_t(n)] = start;
        start += count;
        m_start[std::size_t(n)] = start;
    }
    for (std::size_t k = 0; k < numbers.size(); ++k)
        m_rows[next[numbers[k]]++] = std::uint32_t(k / kNumbersPerRow);
}

void WinnerIndex::uncall(int number)
{
    for (const std::uint32_t row : rowsHolding(number)) {
        if (m_calledInRow[row]-- == kNumbersPerRow)
            --m_completeRows[row / kRowsPerCard];
    }
}

Card WinnerIndex::card(std::int32_t cardIndex, CardNumber number) const
{
    // Within a row the numbers rise from column to column, so taking the
    // numbers in ascending order fills each row from left to right.
    Card card;
    card.number = number;
    std::array<CardRow *, kRowsPerCard> rows {&card.rowA, &card.rowB, &card.rowC};
    std::array<std::size_t, kRowsPerCard> filled {};
    const std::uint32_t firstRow = std::uint32_t(cardIndex) * kRowsPerCard;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        const std::span<const std::uint32_t> holding = rowsHolding(n);
        const auto row = std::lower_bound(holding.begin(), holding.end(), firstRow);
        if (row == holding.end() || *row >= firstRow + kRowsPerCard)
            continue;
        const std::size_t r = *row - firstRow;
        (*rows[r])[filled[r]++] = n;
    }
    return card;
}

} // namespace zarneko
