// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card_skip.h"

#include <cstdint>

namespace zarneko {

// Skips a long run of sets on two threads, with the same result as
// CardSkipper::skipSets.
//
// The series cannot be cut in two: where the second half starts depends on
// every card before it. But two walks through the series from different
// starting points soon pass through the same set start, and from there on go
// the same way. So a second thread starts at a guess of where the second half
// begins and walks to the end, noting the set starts it passes early on and
// near the end. This thread walks the first half exactly, then goes on until it
// meets a noted set start; the count of sets by which the two walks are apart
// there says which of the noted end states is the true one. Should the walks
// not meet (never seen in practice), this thread walks the rest alone.
class ParallelSkip
{
public:
    struct Limits
    {
        std::uint64_t minimumSets = std::uint64_t(1) << 20; // below this one thread is quicker
        std::uint64_t notedStartSets = std::uint64_t(1) << 16; // set starts noted to meet at
        std::uint64_t endSpreadSets = 4096; // end states noted on either side of the end
    };

    ParallelSkip() = default;
    explicit ParallelSkip(const Limits &limits)
        : m_limits(limits)
    { }

    // How a skip went: the state is the same on every path.
    enum class Path {
        OneThread, // too short to share, or no second thread to be had
        WalksMet, // the end came from the other walk's noted end states
        WalkedAlone, // the walks did not meet where noted: this thread went on alone
    };
    struct Skipped
    {
        std::uint64_t state;
        Path path;
    };

    Skipped skip(std::uint64_t state, std::uint64_t sets) const;
    std::uint64_t skipSets(std::uint64_t state, std::uint64_t sets) const { return skip(state, sets).state; }

    // Draws a set takes on average: 60 plus the redrawn C5s (71/72).
    static std::uint64_t expectedDraws(std::uint64_t sets) { return sets * 60 + (sets * 71 + 36) / 72; }

private:
    CardSkipper m_skipper;
    Limits m_limits;
};

} // namespace zarneko
