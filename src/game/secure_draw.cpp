// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "game/secure_draw.h"

#include "game/input_error.h"

#include <array>

namespace zarneko {

int drawUncalled(const CalledNumbers &called, QRandomGenerator &source)
{
    std::array<int, kHighestNumber> left {};
    int count = 0;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n)
        if (!called.test(std::size_t(n)))
            left[std::size_t(count++)] = n;
    if (count == 0)
        throw InputError("90 sayının hepsi çekildi.");
    // Draws from the top, incomplete round of `count` are thrown back, so every
    // number is exactly equally likely (Qt's bounded() scales and is off by
    // up to one part in 2^32).
    const std::uint64_t rounds = (std::uint64_t(1) << 32) / std::uint64_t(count);
    std::uint64_t value = 0;
    do
        value = source.generate();
    while (value >= rounds * std::uint64_t(count));
    return left[std::size_t(value % std::uint64_t(count))];
}

} // namespace zarneko
