// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card_random.h"
#include "card/draw_card.h"

#include <cstdint>

namespace zarneko {

// Moves the random state past one card exactly as drawCard would, without
// drawing the card. Only A5, B5 and C5 decide how many draws a card takes
// (C5 is drawn again while it equals A5 or B5); the other twelve draws only
// move the state, so they are jumped over with precomputed affine maps. The
// three deciding draws are computed from the card's starting state side by
// side, which keeps the chain from one card to the next one multiplication long.
class CardSkipper
{
public:
    CardSkipper()
        : m_toA5(RandomJump::ofSteps(kDrawsToA5))
        , m_toB5(RandomJump::ofSteps(kDrawsToB5))
        , m_toC5(RandomJump::ofSteps(kDrawsToC5))
        , m_next(RandomJump::ofSteps(1))
    { }

    std::uint64_t skipCard(std::uint64_t state, int slot) const
    {
        // Column 9's cells less 81 (slot 2's A5 can be -1): the rules hold alike.
        const std::int32_t a5 = tenth(m_toA5.apply(state)) - std::int32_t(slot == kSlotWithLowA5);
        const std::int32_t b5 = detail::moveOffAbove(tenth(m_toB5.apply(state)), a5, 89 - 81);
        state = m_toC5.apply(state);
        for (std::int32_t c5 = tenth(state); (c5 == a5) | (c5 == b5); c5 = tenth(state))
            state = m_next.apply(state);
        return state;
    }

    // Skips whole sets, slots 1 to 4 each.
    std::uint64_t skipSets(std::uint64_t state, std::uint64_t sets) const
    {
        for (; sets != 0; --sets) {
            state = skipCard(state, 1);
            state = skipCard(state, 2);
            state = skipCard(state, 3);
            state = skipCard(state, 4);
        }
        return state;
    }

private:
    // below(10) of the draw that produced this state; in 32 bits the remainder
    // takes one multiplication.
    static std::int32_t tenth(std::uint64_t state)
    {
        return std::int32_t((std::uint32_t(state >> 32) & 0x7FFFFFFFu) % 10u);
    }

    RandomJump m_toA5;
    RandomJump m_toB5;
    RandomJump m_toC5;
    RandomJump m_next;
};

} // namespace zarneko
