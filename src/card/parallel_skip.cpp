// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/parallel_skip.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace zarneko {

namespace {

// What the second walk notes: the set starts it passes first (sorted by state
// for look-up, each with its set count from the walk's start) and the states
// around the end of the run.
struct GuessedWalk
{
    std::vector<std::pair<std::uint64_t, std::uint64_t>> starts;
    std::vector<std::uint64_t> endStates; // set counts end - spread .. end + spread
};

GuessedWalk walkFromGuess(const CardSkipper &skipper, std::uint64_t state, std::uint64_t startsToNote,
    std::uint64_t endFromStart, std::uint64_t spread)
{
    GuessedWalk walk;
    walk.starts.reserve(startsToNote);
    for (std::uint64_t i = 0; i < startsToNote; ++i) {
        walk.starts.emplace_back(state, i);
        state = skipper.skipSets(state, 1);
    }
    state = skipper.skipSets(state, endFromStart - spread - startsToNote);
    walk.endStates.reserve(2 * spread + 1);
    for (std::uint64_t i = 0; i <= 2 * spread; ++i) {
        walk.endStates.push_back(state);
        state = skipper.skipSets(state, 1);
    }
    std::sort(walk.starts.begin(), walk.starts.end());
    return walk;
}

} // namespace

ParallelSkip::Skipped ParallelSkip::skip(std::uint64_t state, std::uint64_t sets) const
{
    const std::uint64_t spread = m_limits.endSpreadSets;
    const std::uint64_t firstHalf = sets / 2;
    const std::uint64_t secondHalf = sets - firstHalf;
    if (sets < m_limits.minimumSets || secondHalf < m_limits.notedStartSets + spread)
        return {m_skipper.skipSets(state, sets), Path::OneThread};

    const std::uint64_t guess = RandomJump::ofSteps(expectedDraws(firstHalf)).apply(state);
    GuessedWalk walk;
    bool walked = false;
    std::thread second;
    try {
        second = std::thread([&] {
            try {
                walk = walkFromGuess(m_skipper, guess, m_limits.notedStartSets, secondHalf, spread);
                walked = true;
            } catch (const std::bad_alloc &) {
                // noted nothing: this thread walks the whole run
            }
        });
    } catch (const std::system_error &) {
        return {m_skipper.skipSets(state, sets), Path::OneThread}; // no thread to be had: walk alone
    }
    state = m_skipper.skipSets(state, firstHalf);
    second.join();
    if (!walked)
        return {m_skipper.skipSets(state, secondHalf), Path::OneThread};

    std::uint64_t past = 0; // sets this walk has gone past the half
    for (; past < m_limits.notedStartSets; ++past) {
        const auto met
            = std::lower_bound(walk.starts.begin(), walk.starts.end(), std::make_pair(state, std::uint64_t(0)));
        if (met != walk.starts.end() && met->first == state) {
            // The other walk passed this set start `met->second` sets after its
            // own start, this one `past` sets after the half: from here on the
            // other one is that many sets ahead of (or behind) this one.
            const std::int64_t ahead = std::int64_t(met->second) - std::int64_t(past);
            if (ahead >= -std::int64_t(spread) && ahead <= std::int64_t(spread))
                return {walk.endStates[std::size_t(std::int64_t(spread) + ahead)], Path::WalksMet};
            break;
        }
        state = m_skipper.skipSets(state, 1);
    }
    // The walks did not meet where the other one noted its path: finish alone.
    return {m_skipper.skipSets(state, secondHalf - past), Path::WalkedAlone};
}

} // namespace zarneko
