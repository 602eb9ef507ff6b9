// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
//
// Walks the fixed series and writes its random state at every checkpoint:
// make_series_checkpoints <output.inc>
// The result is checked in as src/card/series_checkpoints.inc.

#include "card/card_random.h"
#include "card/card_skip.h"
#include "card/series_checkpoints.h"

#include <cinttypes>
#include <cstdio>

using namespace zarneko;

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_series_checkpoints <output.inc>\n");
        return 2;
    }
    std::FILE *out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
        "// SPDX-License-Identifier: GPL-3.0-or-later\n"
        "// SPDX-FileCopyrightText: 2026 Zarneko developers\n"
        "// Made by tools/make_series_checkpoints: the random state before set\n"
        "// k * %" PRIu64 " of the fixed series, k = 0 to %zu.\n"
        "// clang-format off\n", // a table, four to a line
        kSetsPerCheckpoint, seriesCheckpoints().size() - 1);
    const CardSkipper skipper;
    std::uint64_t state = CardRandom([] { return std::int64_t(0); }).state();
    for (std::size_t k = 0; k < seriesCheckpoints().size(); ++k) {
        if (k != 0)
            state = skipper.skipSets(state, kSetsPerCheckpoint);
        const bool lineEnds = k % 4 == 3 || k + 1 == seriesCheckpoints().size();
        std::fprintf(out, "0x%016" PRIx64 "u,%c", state, lineEnds ? '\n' : ' ');
    }
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
