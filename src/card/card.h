// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <array>
#include <cstdint>

namespace zarneko {

using CardRow = std::array<std::int32_t, 5>;

// One card: three rows of five numbers (cells A1-A5, B1-B5, C1-C5 from left
// to right) and its card number.
struct Card
{
    CardRow rowA {};
    CardRow rowB {};
    CardRow rowC {};
    std::int32_t number = 0;

    friend bool operator==(const Card &, const Card &) = default;
};

// Place of a card within its set, 1 to 4.
inline constexpr int kSlotsPerSet = 4;

// The four cards of one set, slot 1 first.
using CardSet = std::array<Card, kSlotsPerSet>;

} // namespace zarneko
