// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card_log.h"
#include "card/card_series.h"
#include "card/card_skip.h"
#include "card/parallel_skip.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace zarneko {

// The batch: count / 4 sets in one go, each set's fourth card logged as a
// three-row record. Records follow each other down the log over the whole
// run, one empty row before each: the j-th record of the run lands on rows
// 4j-2, 4j-1 and 4j, so a later batch never overwrites an earlier one.
// Counters live for the whole run, 64 bits wide: they never wrap.
class BatchRun
{
public:
    BatchRun(CardSeries &series, CardLog &log);

    // Runs one batch for the count typed by the operator. A count that is no
    // integer raises ProgramError "'<text>' is not a valid integer value", a
    // batch that would pass the last card number another ProgramError; no set
    // is made then.
    void run(std::string_view countText);

    std::int32_t batchSetCount() const { return m_batchSetCount; }
    std::int64_t batchIndex() const { return m_batchIndex; }
    std::int64_t logRowCounter() const { return m_logRowCounter; }

    // The sets the last batch made, with what it takes to make them again;
    // none before the first batch and while one runs.
    const std::optional<RunOrigin> &lastBatch() const { return m_lastBatch; }

private:
    void makeLoggedSet(bool lastOfBatch);
    void skipUnseenSets(std::int64_t sets);
    std::int64_t setsBeforeNextVisibleRecord() const;
    void logRecord(const Card &card);
    void seedIfRand();

    CardSeries &m_series;
    CardLog &m_log;
    CardSkipper m_skipper;
    ParallelSkip m_parallelSkip;
    bool m_rand = false;
    std::int32_t m_batchSetCount = 0;
    std::int64_t m_batchIndex = 1;
    std::int64_t m_logRowCounter = 0;
    std::int64_t m_recordCount = 0; // records logged in the whole run
    std::optional<RunOrigin> m_lastBatch;
};

} // namespace zarneko
