// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// Batches pressed through the real window on the headless platform,
// including the repaint of the window afterwards.
#include "ui/main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

using namespace zarneko;

// Each iteration builds a fresh window with its own CardRandom and types the batch size into Edit1
// untimed; only the click on Button1 and the forced repaint after it are timed.
static void BM_windowBatch(benchmark::State &state)
{
    const QString count = QString::number(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CardRandom random;
        TForm1 window(random);
        window.show();
        window.findChild<QLineEdit *>("Edit1")->setText(count);
        // Lets the show and the text change be handled while timing is paused, so their events are
        // not counted with the click.
        QApplication::processEvents();
        state.ResumeTiming();
        window.findChild<QPushButton *>("Button1")->click();
        window.repaint();
    }
}
BENCHMARK(BM_windowBatch)->Arg(100)->Arg(1000000)->Unit(benchmark::kMillisecond);
// The largest int as batch size runs only once and is reported in seconds.
BENCHMARK(BM_windowBatch)->Arg(2147483647)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    // Set before the QApplication exists, so it starts headless whatever the environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
