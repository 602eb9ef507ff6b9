// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <array>
#include <cstdint>

namespace zarneko {

using CardRow = std::array<std::int32_t, 5>;

// A card's own number: cards are numbered 1, 2, 3... in the order they are
// made, and the numbers count on past 32 bits. The card maker, the companion
// and the caller all stop at kLastCardNumber, so every number one of them can
// make the others can read and look up. It ends a set, so the last set is
// whole.
using CardNumber = std::int64_t;
inline constexpr CardNumber kFirstCardNumber = 1;
inline constexpr CardNumber kLastCardNumber = 10'000'000'000;

// One card: three rows of five numbers (cells A1-A5, B1-B5, C1-C5 from left
// to right) and its card number.
struct Card
{
    CardRow rowA {};
    CardRow rowB {};
    CardRow rowC {};
    CardNumber number = 0;

    friend bool operator==(const Card &, const Card &) = default;
};

// Place of a card within its set, 1 to 4.
inline constexpr int kSlotsPerSet = 4;

// The four cards of one set, slot 1 first.
using CardSet = std::array<Card, kSlotsPerSet>;

static_assert(kLastCardNumber % kSlotsPerSet == 0);

} // namespace zarneko
