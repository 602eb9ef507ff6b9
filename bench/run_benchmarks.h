// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "sheet/font_substitutes.h"

#include <benchmark/benchmark.h>

namespace zarneko::bench {

// Runs the benchmarks the command line names once an application object of
// type Application exists and the window's and the sheet's fonts are in, as
// in the programs measured.
template <typename Application> int runBenchmarksWithFonts(int &argc, char **argv)
{
    Application application(argc, argv);
    registerFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace zarneko::bench
