// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// Composing the card sheet: on a screen-resolution image, into a PDF file,
// and opening the preview window.

#include "card/card_series.h"
#include "huge_page_pdf.h"
#include "sheet/card_sheet.h"
#include "sheet/page_output.h"
#include "sheet/print_service.h"
#include "sheet/sheet_pages.h"
#include "sheet/sheet_template.h"
#include "sheet_ui/output_job.h"
#include "sheet_ui/sheet_output.h"
#include "sheet_ui/sheet_preview.h"

#include "run_benchmarks.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace zarneko;

namespace {

// Runs the job to its end.
void finish(OutputJob *job)
{
    QEventLoop loop;
    QObject::connect(job, &OutputJob::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

// Opens the preview and waits until it shows.
SheetPreview *openPreview(SheetOutput &output)
{
    finish(output.previewSheet());
    while (!output.preview())
        QCoreApplication::processEvents();
    return output.preview();
}

// A sheet after one set: two-digit numbers and card numbers 1 to 4.
void fillSheet(CardSheet &sheet)
{
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const CardTargets targets = sheet.targets(slot);
        for (int i = 0; i < kTargetsPerCard; ++i)
            targets[std::size_t(i)]->setCaption(std::to_string(i == 15 ? slot : 10 + 5 * i));
    }
}

void BM_composePageOnScreenImage(benchmark::State &state)
{
    CardSheet sheet;
    fillSheet(sheet);
    const SheetPage page = sheet.page();
    QImage image(794, 1123, QImage::Format_RGB32); // A4 at 96 per inch
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        composePage(painter, page);
    }
}
BENCHMARK(BM_composePageOnScreenImage)->Unit(benchmark::kMillisecond);

void BM_composePageToPdf(benchmark::State &state)
{
    CardSheet sheet;
    fillSheet(sheet);
    const auto pages = SheetPages::ofSheet(sheet.page());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    for (auto _ : state)
        savePdf(path, *pages);
    state.counters["pdf_bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_composePageToPdf)->Unit(benchmark::kMillisecond);

// The sets of a run of sheets as the preview makes them.
std::vector<CardSet> someSets(int count)
{
    CardRandom random;
    CardSeries series(random, [] { return false; });
    std::vector<CardSet> sets;
    for (int i = 0; i < count; ++i)
        sets.push_back(series.makeCardSet());
    return sets;
}

// A run of sheets written to one PDF file, composed one page at a time.
void BM_saveSheetsPdf(benchmark::State &state)
{
    const auto pages = SheetPages::ofSets(someSets(int(state.range(0))), CardSheet().page().pictures);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheets.pdf"));
    for (auto _ : state)
        savePdf(path, *pages);
    state.counters["pdf_bytes"] = double(QFileInfo(path).size());
    state.counters["pages_per_s"]
        = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_saveSheetsPdf)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

// Opens the file in the preview at its zoom, once an iteration, to the first
// paint of the window and the page on it.
void openInPreview(benchmark::State &state, const QString &path, SheetPreview::Zoom zoom)
{
    CardSheet sheet;
    QWidget window;
    SheetOutput output(sheet, &window);
    SheetPreview *preview = openPreview(output);
    for (auto _ : state) {
        preview->loadFile(path);
        preview->setZoom(zoom);
        benchmark::DoNotOptimize(preview->grab());
    }
    delete preview;
}

// A saved file of many pages opened in the preview: read, and its first page
// drawn on the screen.
void BM_openSavedPdfInPreview(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheets.pdf"));
    savePdf(path, *SheetPages::ofSets(someSets(int(state.range(0))), CardSheet().page().pictures));
    openInPreview(state, path, SheetPreview::Zoom::Width);
}
BENCHMARK(BM_openSavedPdfInPreview)->Arg(1000)->Unit(benchmark::kMillisecond);

// A poster-sized page (200 by 200 inches, the largest a PDF may have) opened
// and shown at 100 %: the time to the first paint, and the process's peak
// memory so far (run alone: --benchmark_filter=HugePage).
void BM_openHugePageAt100(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("poster.pdf"));
    test::writeHugePagePdf(path, 1);
    openInPreview(state, path, SheetPreview::Zoom::Actual);
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_openHugePageAt100)->Unit(benchmark::kMillisecond)->Iterations(3);

// A run of sheets handed to the printing service as one job. Needs a
// printer: run through bench/print_bench.sh, which starts a scheduler of its
// own; skipped without one.
void BM_printSheets(benchmark::State &state)
{
    if (installedPrinters().defaultName.isEmpty()) {
        state.SkipWithError("no default printer: run bench/print_bench.sh");
        return;
    }
    const auto pages = SheetPages::ofSets(someSets(int(state.range(0))), CardSheet().page().pictures);
    CardSheet sheet;
    QWidget window;
    SheetOutput output(sheet, &window);
    for (auto _ : state)
        finish(output.printPages(pages));
}
BENCHMARK(BM_printSheets)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_openPreview(benchmark::State &state)
{
    CardSheet sheet;
    fillSheet(sheet);
    QWidget window;
    SheetOutput output(sheet, &window);
    for (auto _ : state) {
        openPreview(output)->repaint(); // the first paint of the page
        state.PauseTiming();
        delete output.preview();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_openPreview)->Unit(benchmark::kMillisecond);

// A scroll step repaints the page shown.
void BM_repaintPreviewPage(benchmark::State &state)
{
    CardSheet sheet;
    fillSheet(sheet);
    QWidget window;
    SheetOutput output(sheet, &window);
    QWidget *view = openPreview(output)->findChild<QWidget *>(QStringLiteral("pageView"));
    const QRect screenful = view->rect() & QRect(0, 0, 1280, 1024);
    view->grab(screenful);
    for (auto _ : state)
        benchmark::DoNotOptimize(view->grab(screenful));
    delete output.preview();
}
BENCHMARK(BM_repaintPreviewPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No printer is needed to compose and preview.
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        qputenv("CUPS_SERVER", "/nonexistent/zarneko-bench.sock");
    return bench::runBenchmarksWithFonts<QApplication>(argc, argv);
}
