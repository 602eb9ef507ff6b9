// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card_skip.h"
#include "card/series_walk.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zarneko::detail {

// A walk through one stretch of the fixed series: from `state`, the random
// state before set `at`, on to each of the sets next[0], next[1]... up to
// `end` (ascending, none before `at`), noting the state before each in
// out[0], out[1]...
struct StretchWalk
{
    std::uint64_t state = 0;
    std::uint64_t at = 0;
    const std::uint64_t *next = nullptr;
    const std::uint64_t *end = nullptr;
    std::uint64_t *out = nullptr;

    bool done() const { return next == end; }
    // Notes the state before the set the walk stands at, if it is wanted.
    void noteHere()
    {
        if (!done() && *next == at) {
            *out++ = state;
            ++next;
        }
    }
    // Sets to walk to the next set wanted.
    std::uint64_t setsToNext() const { return *next - at; }
};

// Walks on to the end, one set after the other.
void walkAlone(const CardSkipper &skipper, StretchWalk &walk);

// The walks of one look-up, shared by the threads that walk them. Each
// thread takes them a few at a time through a Taker of its own: one step of
// the shared count for several walks, which the threads would otherwise
// pass to and fro a million times.
class StretchWalks
{
public:
    explicit StretchWalks(std::vector<StretchWalk> walks);

    // One thread's hand on the walks.
    class Taker
    {
    public:
        explicit Taker(StretchWalks &walks)
            : m_walks(walks)
        { }
        // The next walk not taken yet; false when none is left.
        bool take(StretchWalk &walk);

    private:
        StretchWalks &m_walks;
        std::size_t m_next = 0;
        std::size_t m_end = 0;
    };

private:
    std::vector<StretchWalk> m_walks;
    // Sixteen at a time where there are many; fewer for a short list, whose
    // walks the two threads should still share evenly.
    std::size_t m_takenAtOnce = 1;
    alignas(64) std::atomic<std::size_t> m_taken {0}; // on a cache line of its own
};

// Walks all of `walks` on two threads, as `unit` says.
void walkStretches(std::vector<StretchWalk> walks, SeriesWalkUnit unit);

// The vector units whose lanes walk stretches side by side.
enum class LaneUnit {
    None,
    Avx2, // four lanes a vector
    Avx512, // eight lanes a vector: foundation, doubleword and quadword, 52-bit multiply-add
};

// Whether this processor has `unit`.
bool laneUnitAvailable(LaneUnit unit);

// Walks many stretches side by side in the lanes of `unit` (which the
// processor must have), a lane taking the next walk as soon as its own one
// has ended, until no walk is left to take and fewer than `leastBusy` lanes
// are busy. The walks still under way then go to `left`, to be ended alone.
void walkInLanes(LaneUnit unit, StretchWalks::Taker &walks, std::size_t leastBusy, std::vector<StretchWalk> &left);

} // namespace zarneko::detail
