// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/run_origin.h"

#include "card/draw_card.h"
#include "card/series_checkpoints.h"

#include <algorithm>

namespace zarneko {

namespace {

// A replay never reads the clock: its seedings are given.
std::int64_t noClock()
{
    return 0;
}

} // namespace

bool RunOrigin::fixedSeries() const
{
    return seedings.empty() && firstCard >= 1 && firstCardOfSet(firstCard) == firstCard
        && stateBefore == fixedSeriesState(setOfCard(firstCard));
}

RunOrigin RunOrigin::ofFixedSeries(std::int64_t firstCard, std::int64_t sets)
{
    RunOrigin origin;
    origin.firstCard = firstCard;
    origin.sets = sets;
    origin.stateBefore = fixedSeriesState(setOfCard(firstCard));
    return origin;
}

RunOrigin RunOrigin::part(std::int64_t from, std::int64_t count) const
{
    RunReplay replay(*this);
    for (std::int64_t set = 0; set < from; ++set)
        replay.nextSet();
    RunOrigin origin = replay.rest();
    origin.sets = count;
    std::erase_if(origin.seedings, [&](const ClockSeeding &s) { return s.beforeCard > origin.lastCard(); });
    return origin;
}

RunReplay::RunReplay(const RunOrigin &origin)
    : m_origin(origin)
    , m_random(noClock)
{
    m_random.setState(origin.stateBefore);
}

CardSet RunReplay::nextSet()
{
    const std::int64_t first = m_origin.firstCard + m_done * kSlotsPerSet;
    CardSet set;
    for (int slot = 1; slot <= kSlotsPerSet; ++slot) {
        const std::int64_t number = first + slot - 1;
        // Seedings between two cards of a set do not happen; any before this
        // card apply in the order they were made, the last one counting.
        for (; m_nextSeeding < m_origin.seedings.size() && m_origin.seedings[m_nextSeeding].beforeCard <= number;
             ++m_nextSeeding)
            m_random.seed(m_origin.seedings[m_nextSeeding].seed);
        set[std::size_t(slot - 1)] = drawCard(m_random, slot, number);
    }
    ++m_done;
    return set;
}

std::vector<CardSet> replayedSets(const RunOrigin &origin)
{
    std::vector<CardSet> sets;
    sets.reserve(std::size_t(std::max<std::int64_t>(origin.sets, 0)));
    for (RunReplay replay(origin); !replay.atEnd();)
        sets.push_back(replay.nextSet());
    return sets;
}

RunOrigin RunReplay::rest() const
{
    RunOrigin origin;
    origin.firstCard = m_origin.firstCard + m_done * kSlotsPerSet;
    origin.sets = m_origin.sets - m_done;
    origin.stateBefore = m_random.state();
    origin.seedings.assign(m_origin.seedings.begin() + std::ptrdiff_t(m_nextSeeding), m_origin.seedings.end());
    return origin;
}

} // namespace zarneko
