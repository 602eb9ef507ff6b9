// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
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
