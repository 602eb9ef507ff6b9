// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "game/winner_index.h"

#include "card/card_cursor.h"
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

// Writes the fifteen numbers of every card of `ranges` (ascending), row by
// row, from `out` on. One cursor walks the ranges, so the series between them
// is skipped once, however many ranges there are.
void drawRanges(std::span<const CardRange> ranges, std::uint8_t *out)
{
    CardCursor cursor;
    for (const CardRange &range : ranges) {
        cursor.moveTo(range.first);
        for (std::int64_t k = 0; k < range.count(); ++k) {
            const Card card = cursor.next();
            for (const CardRow *row : {&card.rowA, &card.rowB, &card.rowC})
                out = std::copy(row->begin(), row->end(), out);
        }
    }
}

// The cards in play cut in two runs of about the same work, the walk from
// one range to the next counted with the drawing; a range may be cut too.
struct HalvedRanges
{
    std::vector<CardRange> first;
    std::vector<CardRange> second;
    std::int64_t firstCards = 0;
};

HalvedRanges halve(const std::vector<CardRange> &ranges)
{
    std::vector<std::uint64_t> work;
    work.reserve(ranges.size());
    std::uint64_t total = 0;
    CardNumber at = kFirstCardNumber;
    for (const CardRange &range : ranges) {
        work.push_back(setsSkipped(at, range.first) + std::uint64_t(range.count()) * kSetsPerCardDrawn);
        total += work.back();
        at = range.last + 1;
    }
    HalvedRanges halves;
    std::uint64_t done = 0;
    std::size_t i = 0;
    for (; i < ranges.size() && done + work[i] <= total / 2; ++i) {
        done += work[i];
        halves.first.push_back(ranges[i]);
        halves.firstCards += ranges[i].count();
    }
    if (i == ranges.size())
        return halves;
    // The half falls within range i: in its walk, or among its cards.
    const std::uint64_t drawing = std::uint64_t(ranges[i].count()) * kSetsPerCardDrawn;
    const std::uint64_t left = total / 2 - done;
    const auto cut = std::int64_t((left + drawing > work[i] ? left + drawing - work[i] : 0) / kSetsPerCardDrawn);
    if (cut > 0) {
        halves.first.push_back({ranges[i].first, ranges[i].first + cut - 1});
        halves.firstCards += cut;
    }
    halves.second.push_back({ranges[i].first + cut, ranges[i].last});
    halves.second.insert(halves.second.end(), ranges.begin() + std::ptrdiff_t(i) + 1, ranges.end());
    return halves;
}

// Every card's fifteen numbers in play order, row by row: the work is cut in
// two halves that two threads draw side by side.
std::vector<std::uint8_t> drawCardsInPlay(const CardsInPlay &cards)
{
    std::vector<std::uint8_t> numbers(std::size_t(cards.count()) * kNumbersPerCard);
    HalvedRanges halves = halve(cards.ranges());
    std::exception_ptr failed;
    std::thread second;
    try {
        if (!halves.second.empty())
            second = std::thread([&] {
                try {
                    drawRanges(halves.second, numbers.data() + halves.firstCards * kNumbersPerCard);
                } catch (...) {
                    failed = std::current_exception();
                }
            });
    } catch (const std::system_error &) {
        drawRanges(halves.second, numbers.data() + halves.firstCards * kNumbersPerCard); // no thread to be had
    }
    try {
        drawRanges(halves.first, numbers.data());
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
