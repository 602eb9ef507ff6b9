// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"
#include "card/card_random.h"

#include <cstdint>

namespace zarneko {

inline constexpr int kSlotWithLowA5 = 2; // slot 2 draws A5 from 80-89, the others from 81-90

// Where drawCard's deciding draws lie, in draws from the card's starting
// state: A5 is its fifth draw, B5 its tenth, the first C5 its fifteenth,
// and each redrawn C5 one more. What skips cards without drawing them
// (card_skip.h, stretch_walk_lanes.cpp) jumps straight to these.
inline constexpr std::uint64_t kDrawsToA5 = 5;
inline constexpr std::uint64_t kDrawsToB5 = 10;
inline constexpr std::uint64_t kDrawsToC5 = 15;

namespace detail {

// A cell that equals the number above it moves by one: up below the bound, else down.
// Without a branch: the card skip walks billions of cards through this rule,
// and whether a cell moves is too random for the processor to guess.
inline std::int32_t moveOffAbove(std::int32_t cell, std::int32_t above, std::int32_t bound)
{
    return cell + std::int32_t(cell == above) * (cell < bound ? 1 : -1);
}

} // namespace detail

// Draws one card's fifteen numbers; `number` is only copied into the card.
// The order of the draws is what makes a given random state yield a given
// card: fifteen draws, plus one for every rejected C5.
inline Card drawCard(CardRandom &random, int slot, CardNumber number)
{
    using detail::moveOffAbove;
    Card card;
    card.number = number;
    auto &a = card.rowA;
    auto &b = card.rowB;
    auto &c = card.rowC;

    a[0] = random.below(9) + 1;
    a[1] = random.below(10) + 20;
    a[2] = random.below(10) + 40;
    a[3] = random.below(10) + 60;
    a[4] = random.below(10) + (slot == kSlotWithLowA5 ? 80 : 81);

    b[0] = random.below(10) + 10;
    b[1] = random.below(10) + 30;
    b[2] = random.below(10) + 50;
    b[3] = random.below(10) + 70;
    b[4] = moveOffAbove(random.below(10) + 81, a[4], 89);

    c[0] = moveOffAbove(random.below(9) + 1, a[0], 9);
    c[1] = moveOffAbove(random.below(10) + 20, a[1], 29);
    c[2] = moveOffAbove(random.below(10) + 40, a[2], 49);
    c[3] = moveOffAbove(random.below(10) + 60, a[3], 69);
    do {
        c[4] = random.below(10) + 81;
    } while (c[4] == a[4] || c[4] == b[4]);

    return card;
}

} // namespace zarneko
