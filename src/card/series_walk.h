// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zarneko {

// How the stretches of the fixed series are walked.
enum class SeriesWalkUnit {
    Fastest, // side by side in the widest vector unit the processor has, the last few alone
    Alone, // one set after the other, as on any processor
    Lanes, // every stretch in the widest vector unit to its end
    Lanes256, // every stretch in AVX2's lanes to its end, even where a wider unit is there
};

// Whether this processor can walk as `unit` says; Fastest and Alone always
// can, the lanes only where the processor has their vector unit.
bool seriesWalkUnitAvailable(SeriesWalkUnit unit);

// The fixed series' random state before each of `sets` (set 0 holds cards 1
// to 4), in the same order; the sets ascend, none of them twice.
//
// Each set is walked to from the start of its stretch of 512 sets, whose
// state follows from the checkpoint before it and the known draws of the
// stretches between (or from the set before it, in the same stretch): no set
// is more than 511 sets' walk away. Two threads share the walks, and in the
// vector unit many of them go side by side, several times as fast.
std::vector<std::uint64_t> fixedSeriesStatesBefore(
    std::span<const std::uint64_t> sets, SeriesWalkUnit unit = SeriesWalkUnit::Fastest);

} // namespace zarneko
