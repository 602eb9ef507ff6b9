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

// Cards are made four to a set from card 1 on: card `number` (1 or more) is
// in slot slotOfCard(number) of set setOfCard(number), the set 0 holding
// cards 1 to 4, and firstCardOfSet(number) is slot 1 of that set.
inline int slotOfCard(CardNumber number)
{
    return int((number - 1) % kSlotsPerSet) + 1;
}
inline std::uint64_t setOfCard(CardNumber number)
{
    return std::uint64_t(number - 1) / kSlotsPerSet;
}
inline CardNumber firstCardOfSet(CardNumber number)
{
    return (number - 1) / kSlotsPerSet * kSlotsPerSet + 1;
}

// Whole sets from the set that holds card `number` on up to kLastCardNumber
// (0 past it).
inline std::int64_t setsLeftFrom(CardNumber number)
{
    return std::int64_t(setOfCard(kLastCardNumber)) - std::int64_t(setOfCard(number)) + 1;
}
// Whether `sets` sets, from the set that holds card `number` on, end at or
// before kLastCardNumber.
inline bool setsFitFrom(CardNumber number, std::int64_t sets)
{
    return sets <= setsLeftFrom(number);
}

} // namespace zarneko
