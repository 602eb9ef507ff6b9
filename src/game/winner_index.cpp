// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "game/winner_index.h"

#include "card/card_cursor.h"
#include "card/run_origin.h"
#include "card/series_walk.h"
#include "card/two_threads.h"
#include "game/cards_in_play.h"

#include <algorithm>
#include <span>

namespace zarneko {

namespace {

constexpr int kNumbersPerCard = kRowsPerCard * kNumbersPerRow;

// A range of the cards in play and where in play its first card is. A run
// off the fixed series is drawn whole, from its origin.
struct Stretch
{
    CardRange range;
    std::int32_t index = 0;
};

std::uint8_t *copyNumbers(const Card &card, std::uint8_t *out)
{
    for (const CardRow *row : {&card.rowA, &card.rowB, &card.rowC})
        out = std::copy(row->begin(), row->end(), out);
    return out;
}

// The random state before each set of the fixed series that a range starts in.
struct SetStates
{
    std::vector<std::uint64_t> sets; // ascending
    std::vector<std::uint64_t> states;
};

// Writes the fifteen numbers of every card of `stretches` (ascending), row by
// row, at their places in `numbers`; the fixed series' cards from the state
// before the set their range starts in.
void drawStretches(std::span<const Stretch> stretches, const std::vector<PrintedRun> &runs, const SetStates &setStates,
    std::uint8_t *numbers)
{
    CardCursor cursor;
    std::size_t set = 0;
    for (const Stretch &stretch : stretches) {
        std::uint8_t *out = numbers + std::size_t(stretch.index) * kNumbersPerCard;
        if (!stretch.range.fixedSeries()) {
            for (RunReplay replay(runs[std::size_t(stretch.range.run)].origin); !replay.atEnd();)
                for (const Card &card : replay.nextSet())
                    out = copyNumbers(card, out);
            continue;
        }
        while (setStates.sets[set] < setOfCard(stretch.range.first))
            ++set;
        cursor.moveTo(stretch.range.first, setStates.states[set]);
        for (std::int64_t k = 0; k < stretch.range.count(); ++k)
            out = copyNumbers(cursor.next(), out);
    }
}

// The cards in play cut in two halves of about as many cards, for two
// threads to draw: a range of the fixed series may be cut, a run drawn from
// its origin is not.
struct HalvedStretches
{
    std::vector<Stretch> first;
    std::vector<Stretch> second;
};

HalvedStretches halve(const CardsInPlay &cards)
{
    HalvedStretches halves;
    const std::int32_t half = cards.count() / 2;
    std::int32_t index = 0;
    for (const CardRange &range : cards.ranges()) {
        const Stretch stretch {range, index};
        index += std::int32_t(range.count());
        if (index <= half) {
            halves.first.push_back(stretch);
        } else if (stretch.index >= half || !range.fixedSeries()) {
            halves.second.push_back(stretch);
        } else {
            const std::int64_t cut = half - stretch.index;
            halves.first.push_back({{range.first, range.first + cut - 1}, stretch.index});
            halves.second.push_back({{range.first + cut, range.last}, half});
        }
    }
    return halves;
}

// Every card's fifteen numbers in play order, row by row. The states before
// the sets the ranges of the fixed series start in come first, from walks of
// the series between its checkpoints; then two threads draw a half of the
// cards each.
std::vector<std::uint8_t> drawCardsInPlay(const CardsInPlay &cards)
{
    std::vector<std::uint8_t> numbers(std::size_t(cards.count()) * kNumbersPerCard);
    const HalvedStretches halves = halve(cards);
    SetStates setStates;
    for (const std::vector<Stretch> *half : {&halves.first, &halves.second}) {
        for (const Stretch &stretch : *half) {
            if (stretch.range.fixedSeries())
                setStates.sets.push_back(setOfCard(stretch.range.first));
        }
    }
    std::sort(setStates.sets.begin(), setStates.sets.end());
    setStates.sets.erase(std::unique(setStates.sets.begin(), setStates.sets.end()), setStates.sets.end());
    setStates.states = fixedSeriesStatesBefore(setStates.sets);
    runOnTwoThreads([&](int half) {
        drawStretches(half == 0 ? halves.first : halves.second, cards.runs(), setStates, numbers.data());
    });
    return numbers;
}

} // namespace

WinnerIndex::WinnerIndex(const CardsInPlay &cards)
    : m_rows(std::size_t(cards.count()) * kNumbersPerCard)
    , m_calledInRow(std::size_t(cards.count()) * kRowsPerCard)
    , m_completeRows(std::size_t(cards.count()))
{
    // Every card's fifteen numbers in play order, row by row; then a counting
    // sort by number, which leaves each number's rows in ascending order.
    const std::vector<std::uint8_t> numbers = drawCardsInPlay(cards);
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
