// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/series_checkpoints.h"

#include <algorithm>
#include <array>

namespace zarneko {

namespace {

constexpr std::array<std::uint64_t, kSeriesCheckpoints> kCheckpoints = {
#include "card/series_checkpoints.inc"
};

} // namespace

std::span<const std::uint64_t> seriesCheckpoints()
{
    return kCheckpoints;
}

std::uint64_t fixedSeriesState(std::uint64_t set)
{
    const std::uint64_t entry = std::min<std::uint64_t>(set / kSetsPerCheckpoint, kCheckpoints.size() - 1);
    return ParallelSkip().skipSets(kCheckpoints[entry], set - entry * kSetsPerCheckpoint);
}

std::uint64_t skipSetsAlongSeries(
    const ParallelSkip &skip, std::uint64_t state, std::uint64_t position, std::uint64_t sets)
{
    const std::uint64_t end = position + sets;
    const std::uint64_t next = (position + kSetsPerCheckpoint - 1) / kSetsPerCheckpoint;
    if (next >= kCheckpoints.size() || next * kSetsPerCheckpoint >= end)
        return skip.skipSets(state, sets);
    state = skip.skipSets(state, next * kSetsPerCheckpoint - position);
    if (state != kCheckpoints[next])
        return skip.skipSets(state, end - next * kSetsPerCheckpoint);
    const std::uint64_t last = std::min<std::uint64_t>(end / kSetsPerCheckpoint, kCheckpoints.size() - 1);
    return skip.skipSets(kCheckpoints[last], end - last * kSetsPerCheckpoint);
}

} // namespace zarneko
