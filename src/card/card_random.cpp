// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/card_random.h"

#include <chrono>

namespace zarneko {

CardRandom::CardRandom(Clock clock)
    : m_clock(std::move(clock))
{
    // Each instance starts seeded with 1, so it gives the same draws until it is seeded again.
    seed(1);
}

CardRandom::Clock CardRandom::systemClock()
{
    return [] {
        using namespace std::chrono;
        return std::int64_t(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
    };
}

std::optional<std::uint32_t> CardRandom::seedFromClock()
{
    const std::int64_t second = m_clock();
    // The first clock seeding always happens, as no second is stored yet; a repeated second leaves
    // the state alone and returns nothing.
    if (m_lastClockSecond == second)
        return std::nullopt;
    m_lastClockSecond = second;
    const auto s = std::uint32_t(std::uint64_t(second)); // modulo 2^32, also for times before 1970
    seed(s);
    return s;
}

RandomJump RandomJump::ofSteps(std::uint64_t steps)
{
    // Square-and-multiply on the affine map; wraps modulo 2^64 like the draws.
    RandomJump result;
    // power holds the map of 2^k draws and result gathers the powers whose bits are set: 5 steps
    // (binary 101) combine the maps of 1 and 4 draws.
    RandomJump power {CardRandom::kDrawMultiplier, CardRandom::kIncrement};
    while (steps != 0) {
        if (steps & 1u)
            result = {result.multiplier * power.multiplier, result.increment * power.multiplier + power.increment};
        power = {power.multiplier * power.multiplier, power.increment * power.multiplier + power.increment};
        steps >>= 1;
    }
    // Zero steps leave the identity map {1, 0}.
    return result;
}

} // namespace zarneko
