// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
//
// Walks the fixed series and writes its random state at every checkpoint, and
// the draws of every stretch of it between:
// make_series_checkpoints <checkpoints.inc> <stretch_draws.bin>
// The results are checked in as src/card/series_checkpoints.inc and
// src/card/series_stretch_draws.bin.

#include "card/card_random.h"
#include "card/card_skip.h"
#include "card/series_stretches.h"
#include "card/stretch_walk.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace zarneko;

namespace {

// The random state before every checkpoint, walked one set after the other
// from card 1 (the walk in the vector unit starts from them).
std::vector<std::uint64_t> walkCheckpoints()
{
    const CardSkipper skipper;
    std::vector<std::uint64_t> checkpoints(kSeriesCheckpoints);
    std::uint64_t state = CardRandom([] { return std::int64_t(0); }).state();
    for (std::size_t k = 0; k < checkpoints.size(); ++k) {
        if (k != 0)
            state = skipper.skipSets(state, kSetsPerCheckpoint);
        checkpoints[k] = state;
    }
    return checkpoints;
}

bool writeCheckpoints(const char *path, const std::vector<std::uint64_t> &checkpoints)
{
    std::FILE *out = std::fopen(path, "w");
    if (!out) {
        std::perror(path);
        return false;
    }
    std::fprintf(out,
        "// SPDX-License-Identifier: GPL-3.0-or-later\n"
        "// SPDX-FileCopyrightText: 2026 Zarneko developers\n"
        "// Made by tools/make_series_checkpoints: the random state before set\n"
        "// k * %" PRIu64 " of the fixed series, k = 0 to %zu.\n"
        "// clang-format off\n", // a table, four to a line
        kSetsPerCheckpoint, checkpoints.size() - 1);
    for (std::size_t k = 0; k < checkpoints.size(); ++k) {
        const bool lineEnds = k % 4 == 3 || k + 1 == checkpoints.size();
        std::fprintf(out, "0x%016" PRIx64 "u,%c", checkpoints[k], lineEnds ? '\n' : ' ');
    }
    if (std::fclose(out) != 0) {
        std::perror(path);
        return false;
    }
    return true;
}

// The draws from state `from` to state `to`: the series' states never repeat,
// so the first count that reaches `to` is the one. A set takes at least 60.
std::uint32_t drawsBetween(std::uint64_t from, std::uint64_t to)
{
    constexpr std::uint32_t kLeast = 60 * kSetsPerStretch;
    const RandomJump next = RandomJump::ofSteps(1);
    std::uint32_t draws = kLeast;
    for (std::uint64_t state = RandomJump::ofSteps(kLeast).apply(from); state != to; state = next.apply(state)) {
        if (++draws > 2 * kLeast) {
            std::fprintf(stderr, "no count of draws leads from %016" PRIx64 " to %016" PRIx64 "\n", from, to);
            std::exit(1);
        }
    }
    return draws;
}

// The draws of every stretch: the states before all of them, walked from the
// checkpoints in the vector unit on two threads, and the counts between.
std::vector<std::uint32_t> stretchDraws(const std::vector<std::uint64_t> &checkpoints)
{
    std::vector<std::uint64_t> sets(kSeriesStretches + 1);
    for (std::size_t k = 0; k < sets.size(); ++k)
        sets[k] = k * kSetsPerStretch;
    std::vector<std::uint64_t> states(sets.size());
    std::vector<detail::StretchWalk> walks;
    for (std::size_t first = 0; first < sets.size(); first += kStretchesPerCheckpoint) {
        const std::size_t end = std::min<std::size_t>(first + kStretchesPerCheckpoint, sets.size());
        walks.push_back({checkpoints[first / kStretchesPerCheckpoint], sets[first], sets.data() + first,
            sets.data() + end, states.data() + first});
    }
    detail::walkStretches(std::move(walks), SeriesWalkUnit::Fastest);

    std::vector<std::uint32_t> draws(kSeriesStretches);
    for (std::size_t k = 0; k < draws.size(); ++k)
        draws[k] = drawsBetween(states[k], states[k + 1]);
    return draws;
}

bool writeStretchDraws(const char *path, const std::vector<std::uint32_t> &draws)
{
    const std::vector<unsigned char> bytes = encodeStretchDraws(draws);
    std::FILE *out = std::fopen(path, "wb");
    if (!out) {
        std::perror(path);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !written) {
        std::perror(path);
        return false;
    }
    std::uint64_t sum = 0;
    std::uint32_t least = draws.front();
    std::uint32_t most = draws.front();
    for (const std::uint32_t count : draws) {
        sum += count;
        least = std::min(least, count);
        most = std::max(most, count);
    }
    std::printf("%zu stretches: %.2f draws on average, %" PRIu32 " to %" PRIu32 ", %zu not in a byte\n", draws.size(),
        double(sum) / double(draws.size()), least, most, (bytes.size() - draws.size()) / 8);
    return true;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_series_checkpoints <checkpoints.inc> <stretch_draws.bin>\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::uint64_t> checkpoints = walkCheckpoints();
    if (!writeCheckpoints(argv[1], checkpoints))
        return 1;
    std::printf("checkpoints: %.1f s\n", secondsSince(start));
    if (!writeStretchDraws(argv[2], stretchDraws(checkpoints)))
        return 1;
    std::printf("in all: %.1f s\n", secondsSince(start));
    return 0;
}
