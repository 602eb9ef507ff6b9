// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/batch_run.h"
#include "card/card_cursor.h"
#include "card/card_series.h"
#include "card/card_skip.h"
#include "card/draw_card.h"
#include "card/series_checkpoints.h"
#include "card/series_stretches.h"
#include "card/series_walk.h"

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

// The series skip on one thread: cards passed without being drawn.
static void BM_skipCards(benchmark::State &state)
{
    const CardSkipper skipper;
    std::uint64_t random = CardRandom().state();
    constexpr std::uint64_t kSets = 1 << 16;
    for (auto _ : state) {
        random = skipper.skipSets(random, kSets);
        benchmark::DoNotOptimize(random);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * kSets * kSlotsPerSet));
}
BENCHMARK(BM_skipCards);

// A card of the fixed series found by its number, from the checkpoints.
static void BM_cardByNumber(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CardCursor::card(state.range(0)));
}
BENCHMARK(BM_cardByNumber)->Arg(1)->Arg(1000001)->Arg(2147483644)->Arg(kLastCardNumber)->Unit(benchmark::kMillisecond);

// The states before many sets, each walked to from the start of its stretch
// of 512 sets, on two threads, one set after the other or side by side in the
// vector unit (the widest the processor has, and AVX2's where it has that
// too); the cards walked a second beside the time.
static void BM_statesBefore(benchmark::State &state, SeriesWalkUnit unit, std::vector<std::uint64_t> (*makeSets)())
{
    if (!seriesWalkUnitAvailable(unit)) {
        state.SkipWithError("no vector unit for the walk on this processor");
        return;
    }
    const std::vector<std::uint64_t> sets = makeSets();
    std::uint64_t walkedSets = 0;
    for (const std::uint64_t set : sets)
        walkedSets += set % kSetsPerStretch;
    for (auto _ : state)
        benchmark::DoNotOptimize(fixedSeriesStatesBefore(sets, unit).back());
    state.counters["cards/s"] = benchmark::Counter(
        double(walkedSets * kSlotsPerSet) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// 65,536 sets far apart, each the last of its stretch: 65,536 walks of 2,044 cards.
static std::vector<std::uint64_t> farSets()
{
    std::vector<std::uint64_t> sets;
    for (std::uint64_t k = 0; k < 65'536; ++k)
        sets.push_back(k * 37 * kSetsPerStretch + kSetsPerStretch - 1);
    return sets;
}

// A million sets spread evenly over the whole series: about a billion cards.
static std::vector<std::uint64_t> spreadSets()
{
    constexpr std::uint64_t kCount = 1'000'000;
    std::vector<std::uint64_t> sets;
    for (std::uint64_t k = 0; k < kCount; ++k)
        sets.push_back(k * (setOfCard(kLastCardNumber) / kCount));
    return sets;
}

BENCHMARK_CAPTURE(BM_statesBefore, far_alone, SeriesWalkUnit::Alone, farSets)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_statesBefore, far_lanes, SeriesWalkUnit::Lanes, farSets)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_statesBefore, far_avx2_lanes, SeriesWalkUnit::Lanes256, farSets)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_statesBefore, spread_alone, SeriesWalkUnit::Alone, spreadSets)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_statesBefore, spread_lanes, SeriesWalkUnit::Lanes, spreadSets)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_statesBefore, spread_avx2_lanes, SeriesWalkUnit::Lanes256, spreadSets)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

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

// The largest batch on a series the checkpoints do not know (as after sets
// made with "Rand"): every set is walked, on two threads.
static void BM_batchOffTheFixedSeries(benchmark::State &state)
{
    for (auto _ : state) {
        CardRandom random;
        random.seed(7);
        CardSeries series(random, [] { return false; });
        NullLog log;
        BatchRun batch(series, log);
        batch.run("2147483647");
        benchmark::DoNotOptimize(random.state());
    }
}
BENCHMARK(BM_batchOffTheFixedSeries)->Iterations(1)->Unit(benchmark::kSecond);
