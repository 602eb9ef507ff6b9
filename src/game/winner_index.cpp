// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "game/winner_index.h"

#include "card/card_cursor.h"
#include "card/run_origin.h"
#include "game/cards_in_play.h"

#include <algorithm>
#include <exception>
#include <span>
#include <system_error>
#include <thread>

namespace zarneko {

namespace {

constexpr int kNumbersPerCard = kRowsPerCard * kNumbersPerRow;

// Drawing a card costs about as much as skipping two sets.
constexpr std::uint64_t kSetsPerCardDrawn = 2;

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

// Writes the fifteen numbers of every card of `stretches` (ascending), row by
// row, at their places in `numbers`. One cursor walks the ranges of the fixed
// series, so the series between them is skipped once, however many there are.
void drawStretches(std::span<const Stretch> stretches, const std::vector<PrintedRun> &runs, std::uint8_t *numbers)
{
    CardCursor cursor;
    for (const Stretch &stretch : stretches) {
        std::uint8_t *out = numbers + std::size_t(stretch.index) * kNumbersPerCard;
        if (!stretch.range.fixedSeries()) {
            for (RunReplay replay(runs[std::size_t(stretch.range.run)].origin); !replay.atEnd();)
                for (const Card &card : replay.nextSet())
                    out = copyNumbers(card, out);
            continue;
        }
        cursor.moveTo(stretch.range.first);
        for (std::int64_t k = 0; k < stretch.range.count(); ++k)
            out = copyNumbers(cursor.next(), out);
    }
}

// The cards in play cut in two runs of about the same work, the walk from
// one range of the fixed series to the next counted with the drawing; a range
// of the fixed series may be cut too, a run drawn from its origin is not.
struct HalvedStretches
{
    std::vector<Stretch> first;
    std::vector<Stretch> second;
};

HalvedStretches halve(const CardsInPlay &cards)
{
    std::vector<Stretch> stretches;
    std::vector<std::uint64_t> work;
    stretches.reserve(cards.ranges().size());
    work.reserve(cards.ranges().size());
    std::uint64_t total = 0;
    CardNumber at = kFirstCardNumber;
    std::int32_t index = 0;
    for (const CardRange &range : cards.ranges()) {
        const std::uint64_t drawing = std::uint64_t(range.count()) * kSetsPerCardDrawn;
        work.push_back(range.fixedSeries() ? setsSkipped(at, range.first) + drawing : drawing);
        if (range.fixedSeries())
            at = range.last + 1;
        total += work.back();
        stretches.push_back({range, index});
        index += std::int32_t(range.count());
    }
    HalvedStretches halves;
    std::uint64_t done = 0;
    std::size_t i = 0;
    for (; i < stretches.size() && done + work[i] <= total / 2; ++i) {
        done += work[i];
        halves.first.push_back(stretches[i]);
    }
    if (i == stretches.size())
        return halves;
    Stretch rest = stretches[i];
    if (rest.range.fixedSeries()) {
        // The half falls within range i: in its walk, or among its cards.
        const std::uint64_t drawing = std::uint64_t(rest.range.count()) * kSetsPerCardDrawn;
        const std::uint64_t left = total / 2 - done;
        const auto cut = std::int64_t((left + drawing > work[i] ? left + drawing - work[i] : 0) / kSetsPerCardDrawn);
        if (cut > 0) {
            halves.first.push_back({{rest.range.first, rest.range.first + cut - 1}, rest.index});
            rest.range.first += cut;
            rest.index += std::int32_t(cut);
        }
    }
    halves.second.push_back(rest);
    halves.second.insert(halves.second.end(), stretches.begin() + std::ptrdiff_t(i) + 1, stretches.end());
    return halves;
}

// Every card's fifteen numbers in play order, row by row: the work is cut in
// two halves that two threads draw side by side.
std::vector<std::uint8_t> drawCardsInPlay(const CardsInPlay &cards)
{
    std::vector<std::uint8_t> numbers(std::size_t(cards.count()) * kNumbersPerCard);
    const HalvedStretches halves = halve(cards);
    std::exception_ptr failed;
    std::thread second;
    try {
        if (!halves.second.empty())
            second = std::thread([&] {
                try {
                    drawStretches(halves.second, cards.runs(), numbers.data());
                } catch (...) {
                    failed = std::current_exception();
                }
            });
    } catch (const std::system_error &) {
        drawStretches(halves.second, cards.runs(), numbers.data()); // no thread to be had
    }
    try {
        drawStretches(halves.first, cards.runs(), numbers.data());
    } catch (...) {
        if (second.joinable())
            second.join();
        throw;
    }
    if (second.joinable())
        second.join();
    if (failed)
        std::rethrow_exception(failed);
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
