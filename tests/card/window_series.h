// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/batch_run.h"
#include "card/card_series.h"
#include "recording_targets.h"

#include <QByteArray>

#include <vector>

// The window's series, batch and log over recording targets, with a clock the
// test moves: every `readsPerSecond` reads of the clock a new second begins
// (0: the clock stands still unless the test moves `now`).
struct WindowSeries
{
    std::int64_t now = 1797292800;
    int readsPerSecond = 0;
    int clockReads = 0;
    int pacedReads = 0;
    bool rand = false;
    zarneko::CardRandom random {[this] {
        ++clockReads;
        if (readsPerSecond != 0 && ++pacedReads % readsPerSecond == 0)
            ++now;
        return now;
    }};
    zarneko::CardSeries series {random, [this] { return rand; }};
    RecordingTargets targets;
    RecordingLog log;
    zarneko::BatchRun batch {series, log};

    WindowSeries()
    {
        for (int slot = 1; slot <= 4; ++slot)
            series.bindSlot(slot, targets.slot(slot));
    }

    // Sets made as clicks make them: 'f' without "Rand", 'r' with it in the
    // same second, 'R' with it in a new second.
    std::vector<zarneko::CardSet> makeSets(const QByteArray &steps)
    {
        std::vector<zarneko::CardSet> sets;
        for (char step : steps) {
            rand = step != 'f';
            if (step == 'R')
                ++now;
            sets.push_back(series.makeCardSet());
        }
        return sets;
    }
};
