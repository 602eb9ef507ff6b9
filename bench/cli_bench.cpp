// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// zarneko-kart's work without its process: cards to CSV, a far card shown,
// a run of card sheets written as PDF.
#include "card/card_cursor.h"
#include "cli/card_csv.h"
#include "cli/card_text.h"
#include "cli/sheet_run.h"
#include "sheet/page_output.h"
#include "sheet/sheet_pages.h"

#include "run_benchmarks.h"

#include <QBuffer>
#include <QGuiApplication>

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

// `pdf --sheets N`: the sets found, every page composed and written to PDF
// (in memory here; the file adds the writing).
static void BM_pdfSheets(benchmark::State &state)
{
    SheetRun run;
    run.sheets = int(state.range(0));
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        writePdf(pdf, *sheetRunPages(run));
        bytes = pdf.size();
    }
    state.counters["pages/s"] = benchmark::Counter(double(run.sheets), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_pdfSheets)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::runBenchmarksWithFonts<QGuiApplication>(argc, argv);
}
