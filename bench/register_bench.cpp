// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
//
// The register of printed cards: what recording one output costs (the
// register opened, checked and written as every output does it, on the disk
// of the build folder's file system), and reading a register of 10,000
// entries as `zarneko-kart printed` does.
#include "bench_register.h"
#include "register/register_text.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zarneko;

namespace {

// A register in a folder beside the working directory (a real disk, not
// memory), holding `entries` entries.
struct RegisterFixture
{
    QTemporaryDir folder {QStringLiteral("register-bench-XXXXXX")};
    QString path = folder.filePath(QStringLiteral("basilan-kartlar.sqlite"));

    explicit RegisterFixture(int entries) { bench::fillRegister(path, entries); }
};

// The windows: the register stays open while the program runs; an output
// adds its check for cards printed before and its entry.
void recordInOpenRegister(benchmark::State &state)
{
    RegisterFixture fixture(int(state.range(0)));
    PrintRegister printRegister(fixture.path);
    std::int64_t first = 1'000'000'001;
    for (auto _ : state) {
        RegisterEntry entry = bench::printedEntry(first);
        benchmark::DoNotOptimize(printRegister.fixedSeriesPrinted(entry.firstCard(), entry.lastCard()));
        printRegister.record(entry);
    }
}
BENCHMARK(recordInOpenRegister)->Arg(0)->Arg(10'000)->Unit(benchmark::kMillisecond);

// zarneko-kart: each run opens the register, checks, records and closes it.
void recordOneRun(benchmark::State &state)
{
    RegisterFixture fixture(int(state.range(0)));
    std::int64_t first = 1'000'000'001;
    for (auto _ : state) {
        PrintRegister printRegister(fixture.path);
        RegisterEntry entry = bench::printedEntry(first);
        benchmark::DoNotOptimize(printRegister.fixedSeriesPrinted(entry.firstCard(), entry.lastCard()));
        printRegister.record(entry);
    }
}
BENCHMARK(recordOneRun)->Arg(0)->Arg(10'000)->Unit(benchmark::kMillisecond);

void listTenThousandEntries(benchmark::State &state)
{
    RegisterFixture fixture(10'000);
    for (auto _ : state) {
        PrintRegister printRegister(fixture.path);
        QString text;
        for (const RegisterEntry &entry : printRegister.entries())
            text += listingLine(entry) + u'\n';
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(listTenThousandEntries)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
