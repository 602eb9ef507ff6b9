// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zarneko {

// How the stretches of the fixed series are walked.
enum class SeriesWalkUnit {
    Fastest, // side by side in the vector unit where the processor has one, the last few alone
    Alone, // one set after the other, as on any processor
    Lanes, // every stretch in the vector unit to its end (where vectorSeriesWalk())
};

// Whether this processor walks stretches side by side in its vector unit.
bool vectorSeriesWalk();

// The fixed series' random state before each of `sets` (set 0 holds cards 1
// to 4), in the same order; the sets ascend, none of them twice.
//
// The checkpoints cut the series into stretches that are walked apart: each
// stretch that holds one of the sets is walked once, from its checkpoint to
// the last of them in it, and two threads share the stretches. In the vector
// unit many stretches are walked side by side, several times as fast: a
// million sets spread over the whole series ask for a walk of all of it.
std::vector<std::uint64_t> fixedSeriesStatesBefore(
    std::span<const std::uint64_t> sets, SeriesWalkUnit unit = SeriesWalkUnit::Fastest);

} // namespace zarneko
