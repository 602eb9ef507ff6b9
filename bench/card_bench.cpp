// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "batch_run.h"
#include "card_series.h"
#include "draw_card.h"

#include <benchmark/benchmark.h>

using namespace zarneko;

static void BM_drawCard(benchmark::State &state)
{
    CardRandom random;
    int slot = 0;
    for (auto _ : state) {
        slot = slot % 4 + 1;
        benchmark::DoNotOptimize(drawCard(random, slot, 1));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_drawCard);

namespace {
class NullTarget final : public CaptionTarget
{
public:
    void setCaption(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
};
} // namespace

static void BM_makeCardSet(benchmark::State &state)
{
    CardRandom random;
    CardSeries series(random, [] { return false; });
    NullTarget target;
    SlotTargets targets;
    targets.screen.fill(&target);
    targets.sheet.fill(&target);
    for (int slot = 1; slot <= kSlotsPerSet; ++slot)
        series.bindSlot(slot, targets);
    for (auto _ : state)
        series.makeCardSet();
    state.SetItemsProcessed(state.iterations() * kSlotsPerSet); // cards
}
BENCHMARK(BM_makeCardSet);

namespace {
class NullLog final : public CardLog
{
public:
    void writeCell(int, int row, std::string_view text) override { benchmark::DoNotOptimize(row + text.size()); }
};
} // namespace

// A batch for a count typed by the operator, in a fresh run each time.
static void BM_batch(benchmark::State &state)
{
    const std::string count = std::to_string(state.range(0));
    for (auto _ : state) {
        CardRandom random;
        CardSeries series(random, [] { return false; });
        NullLog log;
        BatchRun batch(series, log);
        batch.run(count);
        benchmark::DoNotOptimize(series.cardCounter());
    }
    state.counters["cards/s"]
        = benchmark::Counter(double(state.range(0) / 4 * 4) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_batch)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_batch)->Arg(2147483647)->Iterations(1)->Unit(benchmark::kSecond);
