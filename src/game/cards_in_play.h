// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"
#include "card/run_origin.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zarneko {

inline constexpr std::int32_t kMostCardsInPlay = 1'000'000;

// A run of consecutive card numbers, both ends included, and where their
// cards come from: the fixed series, or run `run` of the cards in play.
struct CardRange
{
    static constexpr std::int32_t kFixedSeries = -1;

    CardNumber first = 1;
    CardNumber last = 1;
    std::int32_t run = kFixedSeries;

    std::int64_t count() const { return last - first + 1; }
    bool fixedSeries() const { return run == kFixedSeries; }
    friend bool operator==(const CardRange &, const CardRange &) = default;
};

// Cards printed as one run, as the register of printed cards holds them:
// what it takes to make them again, whether they are the fixed series' own,
// and which print it was, for messages ("14 Aralık 21:05 (Rand)").
struct PrintedRun
{
    RunOrigin origin;
    bool fixedSeries = false;
    QString name;

    friend bool operator==(const PrintedRun &, const PrintedRun &) = default;
};

// The cards handed out for a game: ranges of the fixed series by card number,
// and runs printed off the fixed series ("Rand"), made again from their
// origin. A card number names one card in play: ranges may touch but not
// overlap. The cards are numbered in play from 0, in ascending card number.
class CardsInPlay
{
public:
    // Reads ranges of the fixed series as the organiser types them:
    // "1-400, 801-1200", single numbers too, separated by commas or
    // semicolons. Throws InputError with a Turkish message for anything else,
    // for overlapping ranges and for more than kMostCardsInPlay cards.
    static CardsInPlay parse(const QString &text);

    // Typed ranges (may be empty when runs are chosen) and printed runs
    // together. Cards of the fixed series may be named more than once (a
    // typed range and a printed run of the fixed series are the same cards);
    // a run printed off the fixed series shares its card numbers with nothing
    // else, unless it is a part of another run with the same cards (a print
    // and a save of the same sheets). Throws InputError naming both sources
    // of a card number taken twice.
    static CardsInPlay of(const QString &typed, const std::vector<PrintedRun> &printed);

    // Every range in ascending order, a run off the fixed series as one range.
    const std::vector<CardRange> &ranges() const { return m_ranges; }
    // The runs off the fixed series in play, as the ranges name them.
    const std::vector<PrintedRun> &runs() const { return m_runs; }
    std::int32_t count() const { return m_count; }

    // Card number of the card at `index` in play, 0 <= index < count().
    CardNumber cardNumber(std::int32_t index) const;
    // Where a card number is in play, if it is.
    std::optional<std::int32_t> indexOf(CardNumber cardNumber) const;

    // The ranges of the fixed series in ascending order as they are typed:
    // "1-400, 801-1200", "17"; empty when every card comes from runs.
    QString text() const;
    // Every card number in play, runs off the fixed series included, in
    // ascending order: "1-400, 401-500" for a typed range and a run.
    QString numbersText() const;
    // One range as it is typed: "1-400", "17".
    static QString rangeText(const CardRange &range);

    friend bool operator==(const CardsInPlay &, const CardsInPlay &) = default;

private:
    // Counts the cards of the ranges (sorted, not overlapping) and numbers
    // them in play. `source` names them in the message for too many cards.
    void countCards(const QString &source);
    QString rangesText(bool fixedSeriesOnly) const;

    std::vector<CardRange> m_ranges;
    std::vector<PrintedRun> m_runs;
    std::vector<std::int32_t> m_firstIndex; // index in play of each range's first card
    std::int32_t m_count = 0;
};

} // namespace zarneko
