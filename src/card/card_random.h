// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace zarneko {

// The program's one source of random numbers: a 64-bit linear congruential
// generator seeded with 32 bits. Every number on every card comes from here,
// so its constants and its seeding are part of which cards a run makes.
class CardRandom
{
public:
    // Whole seconds since 1970-01-01 00:00:00 UTC.
    using Clock = std::function<std::int64_t()>;

    static constexpr std::uint32_t kSeedMultiplier = 22695477u;
    static constexpr std::uint64_t kDrawMultiplier = 0x0000015A00004E35ull;
    static constexpr std::uint64_t kIncrement = 1u;

    explicit CardRandom(Clock clock = systemClock());

    void seed(std::uint32_t s) { m_state = std::uint32_t(s * kSeedMultiplier + 1u); }

    // Seeds from the clock's whole seconds. A second already used by the
    // previous clock seeding is skipped: sets made within one second then
    // continue the series instead of repeating the same cards. Returns the
    // seed when the seeding took effect.
    std::optional<std::uint32_t> seedFromClock();

    std::int32_t next31()
    {
        m_state = m_state * kDrawMultiplier + kIncrement;
        return std::int32_t(high() & 0x7FFFFFFFu);
    }

    // 0 for n == 0 without moving the state; otherwise a draw reduced by |n|.
    std::int32_t below(std::int32_t n)
    {
        if (n == 0)
            return 0;
        return next31() % n; // truncates toward zero; the draw is never negative
    }

    std::uint32_t low() const { return std::uint32_t(m_state); }
    std::uint32_t high() const { return std::uint32_t(m_state >> 32); }
    std::uint64_t state() const { return m_state; }
    void setState(std::uint64_t state) { m_state = state; }

    const Clock &clock() const { return m_clock; }
    static Clock systemClock();

private:
    std::uint64_t m_state = 0;
    Clock m_clock;
    std::optional<std::int64_t> m_lastClockSecond;
};

// The affine map S -> multiplier * S + increment that `steps` draws apply to
// the state, so a far jump costs one multiplication.
struct RandomJump
{
    std::uint64_t multiplier = 1;
    std::uint64_t increment = 0;

    static RandomJump ofSteps(std::uint64_t steps);
    std::uint64_t apply(std::uint64_t state) const { return state * multiplier + increment; }
};

} // namespace zarneko
