// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"
#include "card/parallel_skip.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace zarneko {

// The fixed series (the cards a run makes while "Rand" stays unchecked) is the
// same in every run, so its random state at every 2^18-th set start is known
// in advance: a far card is then a look-up and a walk of at most 2^18 sets.
// The states are checked-in data, made by tools/make_series_checkpoints and
// checked against the walk by the tests.
inline constexpr std::uint64_t kSetsPerCheckpoint = std::uint64_t(1) << 18;
// Up to the checkpoint before the set of the last card number.
inline constexpr std::size_t kSeriesCheckpoints
    = std::size_t(std::uint64_t(kLastCardNumber - 1) / kSlotsPerSet / kSetsPerCheckpoint + 1);

// Entry k: the random state before set k * kSetsPerCheckpoint (set 0 holds
// cards 1 to 4).
std::span<const std::uint64_t> seriesCheckpoints();

// The fixed series' random state before set `set`.
std::uint64_t fixedSeriesState(std::uint64_t set);

// Skips `sets` sets from `state`, the state before set `position` of the run
// (the window's card counter / 4). Should the state turn out to be the fixed
// series' own at a checkpoint, the sets up to the last checkpoint before the
// end are looked up instead of walked. Equal states at a set start go the same
// way from there on, so the result is exact whatever `position` says; a wrong
// position only means that nothing is looked up.
std::uint64_t skipSetsAlongSeries(
    const ParallelSkip &skip, std::uint64_t state, std::uint64_t position, std::uint64_t sets);

} // namespace zarneko
