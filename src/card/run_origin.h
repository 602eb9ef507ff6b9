// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"
#include "card/card_random.h"

#include <cstdint>
#include <vector>

namespace zarneko {

// A clock seeding that took effect: the random source was seeded with `seed`
// just before card `beforeCard` was drawn.
struct ClockSeeding
{
    std::int64_t beforeCard = 1;
    std::uint32_t seed = 0;

    friend bool operator==(const ClockSeeding &, const ClockSeeding &) = default;
};

// Which cards a run of whole sets made, and what it takes to make exactly
// those cards again: the random state before the run and every clock
// seeding that took effect during it, in order. Cards of the fixed series
// need nothing but their numbers; a run made with "Rand" (or after it, off
// the fixed series) is rebuilt from these values alone.
struct RunOrigin
{
    std::int64_t firstCard = 1; // slot 1 of the first set
    std::int64_t sets = 0;
    std::uint64_t stateBefore = 0;
    std::vector<ClockSeeding> seedings;

    std::int64_t lastCard() const { return firstCard + sets * kSlotsPerSet - 1; }
    std::int64_t cardCount() const { return sets * kSlotsPerSet; }

    // Whether the run's cards are cards of the fixed series under their own
    // numbers: no clock seeding, and the state the fixed series has there.
    bool fixedSeries() const;

    // `sets` sets of the fixed series from the set that starts with card
    // `firstCard` (1, 5, 9, ...).
    static RunOrigin ofFixedSeries(std::int64_t firstCard, std::int64_t sets);

    // Sets `from` to from + count - 1 of the run (counted from 0) as a run of
    // their own: what a page range of the run's sheets holds.
    RunOrigin part(std::int64_t from, std::int64_t count) const;

    friend bool operator==(const RunOrigin &, const RunOrigin &) = default;
};

// Makes the sets of a run again, one after another, exactly as they were
// made: the same draws from the same states, the same seedings before the
// same cards.
class RunReplay
{
public:
    explicit RunReplay(const RunOrigin &origin);

    bool atEnd() const { return m_done == m_origin.sets; }
    CardSet nextSet();
    // The sets not made yet, as a run of their own.
    RunOrigin rest() const;

private:
    RunOrigin m_origin;
    CardRandom m_random;
    std::int64_t m_done = 0;
    std::size_t m_nextSeeding = 0;
};

// Every set of the run, made again in order.
std::vector<CardSet> replayedSets(const RunOrigin &origin);

} // namespace zarneko
