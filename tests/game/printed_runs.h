// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card_random.h"
#include "card/card_series.h"
#include "game/cards_in_play.h"

#include <QString>

#include <vector>

namespace zarneko {

// A run printed with "Rand" as the card maker prints it, and the cards it
// printed.
struct PrintedWithRand
{
    PrintedRun run;
    std::vector<Card> cards; // in ascending card number
};

// `sets` sets made with "Rand" from card `first` on, the clock moving on a
// second every third set, so that the run holds several seedings; the clock
// starts at `second`.
inline PrintedWithRand printWithRand(CardNumber first, std::int64_t sets, std::int64_t second, const QString &name)
{
    CardRandom random([&second] { return second; });
    CardSeries series(random, [] { return true; });
    series.continueFixedSeriesAt(first);
    const CardSeries::Mark mark = series.mark();
    PrintedWithRand printed;
    for (std::int64_t set = 0; set < sets; ++set) {
        if (set % 3 == 2)
            ++second;
        for (const Card &card : series.makeCardSet())
            printed.cards.push_back(card);
    }
    printed.run = {series.originSince(mark), false, name};
    return printed;
}

// Cards of the fixed series printed as one run.
inline PrintedRun printedFixed(CardNumber first, std::int64_t sets, const QString &name)
{
    return {RunOrigin::ofFixedSeries(first, sets), true, name};
}

} // namespace zarneko
