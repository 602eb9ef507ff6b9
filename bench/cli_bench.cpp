// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// zarneko-kart's work without its process: cards to CSV, a far card shown.
#include "card_csv.h"
#include "card_cursor.h"
#include "card_text.h"

#include <benchmark/benchmark.h>

using namespace zarneko;

// Cards drawn and written as CSV lines into blocks that go nowhere.
static void BM_csvCards(benchmark::State &state)
{
    std::size_t bytes = 0;
    CardCsvWriter writer([&](const char *data, std::size_t size) {
        benchmark::DoNotOptimize(data);
        bytes += size;
    });
    CardCursor cursor(1);
    for (auto _ : state)
        writer.writeCard(cursor.next());
    writer.flush();
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(std::int64_t(bytes));
}
BENCHMARK(BM_csvCards);

// `show` of a far card: found from the checkpoints and laid out.
static void BM_showFarCard(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(cardGrid(CardCursor::card(2147483644)));
}
BENCHMARK(BM_showFarCard)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
