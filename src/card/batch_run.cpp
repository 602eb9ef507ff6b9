// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/batch_run.h"

#include "card/card_cursor.h"
#include "card/count_conversion.h"
#include "card/draw_card.h"
#include "card/number_text.h"
#include "card/series_checkpoints.h"

#include <algorithm>
#include <limits>

namespace zarneko {

namespace {

// While sets are only skipped, the clock is looked at once per this many sets:
// a few microseconds of work, so a new second is still seen at once.
constexpr std::int64_t kSetsPerClockLook = 4096;

bool rowShown(std::int64_t row)
{
    return row >= 1 && row < CardLog::kRows;
}

} // namespace

BatchRun::BatchRun(CardSeries &series, CardLog &log)
    : m_series(series)
    , m_log(log)
{ }

void BatchRun::run(std::string_view countText)
{
    const CardSeries::Mark before = m_series.mark();
    m_rand = m_series.randChecked();
    seedIfRand();
    const std::int32_t count = countFromText(countText);
    m_series.requireRoomFor(count / 4);
    m_batchSetCount = count / 4;
    m_batchIndex = 1;
    m_lastBatch.reset();

    // Only the records that fit in the log and the last set are ever seen;
    // every other set just moves the series and the counters on.
    for (std::int64_t left = m_batchSetCount; left > 0;) {
        const std::int64_t unseen = std::min(left - 1, setsBeforeNextVisibleRecord());
        if (unseen > 0) {
            skipUnseenSets(unseen);
            left -= unseen;
            continue;
        }
        makeLoggedSet(left == 1);
        --left;
    }
    m_lastBatch = m_series.originSince(before);
}

void BatchRun::seedIfRand()
{
    if (m_rand)
        m_series.seedFromClock();
}

void BatchRun::makeLoggedSet(bool lastOfBatch)
{
    if (lastOfBatch) {
        m_series.makeCardSet(); // the set that stays on screen and on the sheet
    } else {
        seedIfRand();
        CardRandom &random = m_series.random();
        random.setState(m_skipper.skipCard(m_skipper.skipCard(m_skipper.skipCard(random.state(), 1), 2), 3));
        const CardNumber number = m_series.cardCounter() + kSlotsPerSet;
        m_series.advanceUnseen(number, drawCard(random, kSlotsPerSet, number));
    }
    logRecord(m_series.currentCard());
}

void BatchRun::skipUnseenSets(std::int64_t sets)
{
    CardRandom &random = m_series.random();
    if (m_rand) {
        for (std::int64_t done = 0; done < sets;) {
            seedIfRand();
            const std::int64_t chunk = std::min(kSetsPerClockLook, sets - done);
            random.setState(m_skipper.skipSets(random.state(), std::uint64_t(chunk)));
            done += chunk;
        }
    } else {
        // Sets run from card 1 in fours, so the counter says which set is next
        // if the state is still the fixed series' own.
        const std::uint64_t position = setOfCard(m_series.cardCounter() + 1);
        random.setState(skipSetsAlongSeries(m_parallelSkip, random.state(), position, std::uint64_t(sets)));
    }
    m_series.advanceUnseen(m_series.cardCounter() + sets * kSlotsPerSet, m_series.currentCard());
    m_logRowCounter += sets * 3;
    m_recordCount += sets;
    m_batchIndex += sets;
}

std::int64_t BatchRun::setsBeforeNextVisibleRecord() const
{
    // The next record's rows start at recordCount + 1 + logRowCounter + 1 and
    // move on four rows per set. A record shows when its first row is in the
    // log (its later ones may not be); once past, no later record shows.
    const std::int64_t firstRow = m_recordCount + 1 + m_logRowCounter + 1;
    return firstRow < CardLog::kRows ? 0 : std::numeric_limits<std::int64_t>::max();
}

void BatchRun::logRecord(const Card &card)
{
    const std::int64_t recordIndex = m_recordCount + 1;
    const auto writeRow = [&](const CardRow &row, bool withNumber) {
        ++m_logRowCounter;
        const std::int64_t logRow = recordIndex + m_logRowCounter;
        if (!rowShown(logRow))
            return;
        if (withNumber)
            m_log.writeCell(0, int(logRow), NumberText(m_series.cardCounter()).view());
        for (int column = 1; column <= 5; ++column)
            m_log.writeCell(column, int(logRow), NumberText(row[std::size_t(column - 1)]).view());
    };
    writeRow(card.rowA, false);
    writeRow(card.rowB, true);
    writeRow(card.rowC, false);
    m_recordCount = recordIndex;
    ++m_batchIndex;
}

} // namespace zarneko
