// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "game/game_file.h"
#include "game/game_state.h"

#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace zarneko;

namespace {

// Every number once, in a fixed order.
int fixedCall(int k)
{
    return 37 * (k + 1) % 91;
}

GameState millionCards()
{
    return GameState(CardsInPlay::parse(QStringLiteral("1-1000000")));
}

} // namespace

// Starting a game: drawing the cards in play and building the winner index.
static void BM_startGame(benchmark::State &state, const char *ranges)
{
    const CardsInPlay cards = CardsInPlay::parse(QString::fromLatin1(ranges));
    for (auto _ : state) {
        GameState game(cards);
        benchmark::DoNotOptimize(game.cards().count());
    }
    state.counters["cards/s"]
        = benchmark::Counter(double(cards.count()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_startGame, first_1000, "1-1000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_startGame, first_million, "1-1000000")->Unit(benchmark::kMillisecond);
// The cursor reaches far cards by skipping the series up to them.
BENCHMARK_CAPTURE(BM_startGame, million_from_2e9, "2000000000-2000999999")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Starting a game whose cards are many single numbers, as an organiser
// types them: `count` numbers `step` apart from `first`, typed and read too.
static void BM_startGameFromSingles(benchmark::State &state, qint64 first, qint64 step, qint64 count)
{
    QStringList numbers;
    numbers.reserve(count);
    for (qint64 k = 0; k < count; ++k)
        numbers << QString::number(first + k * step);
    const QString typed = numbers.join(QStringLiteral(", "));
    for (auto _ : state) {
        GameState game(CardsInPlay::parse(typed));
        benchmark::DoNotOptimize(game.cards().count());
    }
}
// Wall time, and the processor time of both threads.
BENCHMARK_CAPTURE(BM_startGameFromSingles, thousand_near_600000, 600'000, 10, 1'000)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_startGameFromSingles, million_from_600000, 600'000, 1, 1'000'000)
    ->MeasureProcessCPUTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_startGameFromSingles, million_every_10th, 1, 10, 1'000'000)
    ->MeasureProcessCPUTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// Far apart: each one a walk from the start of its stretch of 512 sets.
BENCHMARK_CAPTURE(BM_startGameFromSingles, thousand_2e6_apart, 1, 2'000'000, 1'000)
    ->MeasureProcessCPUTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// A million, spread evenly over two billion cards, about one in each stretch.
BENCHMARK_CAPTURE(BM_startGameFromSingles, million_2000_apart, 1, 2'000, 1'000'000)
    ->MeasureProcessCPUTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// About the most walking a list can ask for: a million spread over the whole
// series, up to card 10,000,000,000, each in a stretch of its own, on
// average half a stretch from its start.
BENCHMARK_CAPTURE(BM_startGameFromSingles, million_10000_apart, 1, 10'000, 1'000'000)
    ->MeasureProcessCPUTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One call with a million cards in play, winners updated: the 90 calls of a
// game in turn, each timed alone; the game starts again after the 90th.
static void BM_callMillionCards(benchmark::State &state)
{
    GameState game = millionCards();
    double slowest = 0;
    for (auto _ : state) {
        if (game.allCalled()) {
            while (!game.calls().empty())
                game.undo();
        }
        // The organiser plays on after every full card.
        if (game.awaitsChoice())
            game.playOn();
        const int number = fixedCall(int(game.calls().size()));
        const auto start = std::chrono::steady_clock::now();
        game.call(number);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        slowest = std::max(slowest, took.count());
    }
    state.counters["slowest_ms"] = slowest * 1000;
}
BENCHMARK(BM_callMillionCards)->UseManualTime()->Iterations(900)->Unit(benchmark::kMillisecond);

// Taking the last call back, the same game.
static void BM_undoMillionCards(benchmark::State &state)
{
    GameState game = millionCards();
    for (auto _ : state) {
        state.PauseTiming();
        if (game.calls().empty()) {
            for (int k = 0; k < 90; ++k) {
                if (game.awaitsChoice())
                    game.playOn();
                game.call(fixedCall(k));
            }
        }
        state.ResumeTiming();
        game.undo();
    }
}
BENCHMARK(BM_undoMillionCards)->Iterations(900)->Unit(benchmark::kMillisecond);

// Saving after a call: the record written through a temporary file and renamed.
static void BM_saveGame(benchmark::State &state)
{
    QTemporaryDir dir;
    GameFile file(dir.filePath(QStringLiteral("oyun.zcek")));
    GameRecord record {CardsInPlay::parse(QStringLiteral("1-400, 801-1200")), {}};
    for (int k = 0; k < 45; ++k)
        record.calls.push_back(fixedCall(k));
    for (auto _ : state)
        file.save(record);
}
BENCHMARK(BM_saveGame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
