// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The caller window on the headless platform with a million cards in play:
// starting the game and calling numbers, each with the window's repaint and
// the save that follows every call.
#include "caller/caller_window.h"
#include "sheet/font_substitutes.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace zarneko;

namespace {

struct Caller
{
    QTemporaryDir dir;
    CallerWindow window {GameFile(dir.filePath(QStringLiteral("oyun.zcek"))),
        {[](QWidget *, const QString &, bool) { return true; }, [](QWidget *, const QString &) {}}};

    Caller()
    {
        window.resize(1920, 1080);
        window.show();
        QApplication::processEvents();
    }
    void startMillionCards()
    {
        window.findChild<QLineEdit *>(QStringLiteral("cardsEdit"))->setText(QStringLiteral("1-1000000"));
        window.newGame();
        window.repaint();
    }
};

} // namespace

static void BM_startThroughWindow(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Caller caller;
        state.ResumeTiming();
        caller.startMillionCards();
    }
}
BENCHMARK(BM_startThroughWindow)->Iterations(3)->Unit(benchmark::kMillisecond);

// The 90 numbers of a game typed in turn, each call timed alone, the game
// taken back after the 90th.
static void BM_callThroughWindow(benchmark::State &state)
{
    Caller caller;
    caller.startMillionCards();
    QLineEdit *number = caller.window.findChild<QLineEdit *>(QStringLiteral("numberEdit"));
    double slowest = 0;
    for (auto _ : state) {
        const GameState &game = *caller.window.game();
        if (game.allCalled()) {
            while (!game.calls().empty())
                caller.window.undoCall();
        }
        number->setText(QString::number(37 * int(game.calls().size() + 1) % 91));
        const auto start = std::chrono::steady_clock::now();
        caller.window.callTypedNumber();
        caller.window.repaint();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        slowest = std::max(slowest, took.count());
    }
    state.counters["slowest_ms"] = slowest * 1000;
}
BENCHMARK(BM_callThroughWindow)->UseManualTime()->Iterations(180)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
