// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"
#include "card/series_checkpoints.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zarneko {

// Between two checkpoints, the fixed series is cut finer, into stretches of
// 512 sets, and the draws each stretch takes are known in advance: the state
// before a stretch is then its checkpoint's state jumped by the draws of the
// stretches between, and no set is more than 511 sets' walk away.
inline constexpr std::uint64_t kSetsPerStretch = 512;
inline constexpr std::uint64_t kStretchesPerCheckpoint = kSetsPerCheckpoint / kSetsPerStretch;
static_assert(kSetsPerCheckpoint % kSetsPerStretch == 0);
// Stretches before the one that holds the set of the last card number.
inline constexpr std::size_t kSeriesStretches
    = std::size_t(std::uint64_t(kLastCardNumber - 1) / kSlotsPerSet / kSetsPerStretch);

// The draws of a stretch are 60 a set and the redrawn C5s, about 505 in 512
// sets, give or take 25. One byte holds their count less kStretchDrawBase;
// the byte kStretchDrawsElsewhere says that the count did not fit and is
// found in the exceptions after the bytes: pairs of the stretch and its
// count, four bytes each, least significant first, ascending by stretch.
inline constexpr std::uint32_t kStretchDrawBase = 60 * kSetsPerStretch + 505 - 127;
inline constexpr unsigned char kStretchDrawsElsewhere = 0xFF;

// The byte form above of the counts of draws, stretch by stretch.
std::vector<unsigned char> encodeStretchDraws(std::span<const std::uint32_t> draws);

// The counts of draws of `stretches` stretches, read from their byte form.
class StretchDraws
{
public:
    StretchDraws(std::span<const unsigned char> data, std::size_t stretches);

    std::size_t size() const { return m_bytes.size(); }
    std::uint32_t operator[](std::size_t stretch) const;
    // The stretches whose count did not fit in a byte.
    std::vector<std::size_t> exceptions() const;

private:
    std::span<const unsigned char> m_bytes;
    std::span<const unsigned char> m_exceptions;
};

// The fixed series' own counts, stretches 0 to kSeriesStretches - 1: checked-in
// data, made by tools/make_series_checkpoints and checked against the walk
// by the tests.
const StretchDraws &seriesStretchDraws();

// The fixed series' state before stretch after stretch, asked for in
// ascending order: each follows from the one asked before, or from the
// checkpoint before it, jumped over the stretches between (a jump over a
// stretch is one multiply-add, the counts of draws being few).
class StretchStarts
{
public:
    // The state before set stretch * kSetsPerStretch, stretch at most kSeriesStretches.
    std::uint64_t stateBefore(std::size_t stretch);

private:
    std::size_t m_stretch = 0; // the stretch m_state is the state before
    std::optional<std::uint64_t> m_state; // none before the first question
};

} // namespace zarneko
