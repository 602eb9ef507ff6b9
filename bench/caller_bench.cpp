// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The caller window on the headless platform with a million cards in play:
// starting the game and calling numbers, each with the window's repaint and
// the save that follows every call; then calls read aloud with the audience
// window open beside it.
#include "caller/audience_window.h"
#include "caller/caller_window.h"
#include "caller/process_voice.h"

#include "run_benchmarks.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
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
        {[](QWidget *, const QString &, bool) { return true; }, [](QWidget *, const QString &) {}},
        {CallerSettings(dir.filePath(QStringLiteral("ayarlar.conf"))), std::make_unique<ProcessVoice>()}};

    explicit Caller(bool speech = false)
    {
        window.findChild<QCheckBox *>(QStringLiteral("speechBox"))->setChecked(speech);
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
// taken back after the 90th; the organiser plays on after every full card.
// With speech on, each call starts the synthesiser and the player, and the
// audience window is open and repainted too.
static void BM_callThroughWindow(benchmark::State &state)
{
    const bool room = state.range(0) != 0;
    Caller caller(room);
    caller.startMillionCards();
    if (room)
        caller.window.showAudience(true);
    QLineEdit *number = caller.window.findChild<QLineEdit *>(QStringLiteral("numberEdit"));
    double slowest = 0;
    for (auto _ : state) {
        const GameState &game = *caller.window.game();
        if (game.allCalled()) {
            while (!game.calls().empty())
                caller.window.undoCall();
        }
        if (game.awaitsChoice())
            caller.window.playOn();
        number->setText(QString::number(37 * int(game.calls().size() + 1) % 91));
        // What the voice started for the call before ends here, untimed.
        QApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        caller.window.callTypedNumber();
        caller.window.repaint();
        if (room)
            caller.window.audience()->repaint();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        slowest = std::max(slowest, took.count());
    }
    state.counters["slowest_ms"] = slowest * 1000;
}
BENCHMARK(BM_callThroughWindow)
    ->ArgName("speech_and_audience")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(180)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A player that takes the sound and plays it nowhere: the machine may
    // have no sound device, and the voice would fall silent at its first
    // failure.
    QTemporaryDir player;
    QFile stub(player.filePath(QStringLiteral("play")));
    if (stub.open(QIODevice::WriteOnly)) {
        stub.write("#!/bin/sh\nexec cat >/dev/null\n");
        stub.close();
        stub.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(player.path()) + ':' + qgetenv("PATH"));
    }
    return bench::runBenchmarksWithFonts<QApplication>(argc, argv);
}
