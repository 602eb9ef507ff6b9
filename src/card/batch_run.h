// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card_log.h"
#include "card_series.h"

#include <cstdint>
#include <string_view>

namespace zarneko {

// The batch: count / 4 sets in one go, each set's fourth card logged as a
// three-row record. Counters live for the whole run.
class BatchRun
{
public:
    BatchRun(CardSeries &series, CardLog &log);

    // Runs one batch for the count typed by the operator. A count that is no
    // integer raises ProgramError "'<text>' is not a valid integer value".
    void run(std::string_view countText);

    std::int32_t batchSetCount() const { return m_batchSetCount; }
    std::int32_t batchIndex() const { return m_batchIndex; }
    std::int32_t logRowCounter() const { return m_logRowCounter; }

private:
    CardSeries &m_series;
    CardLog &m_log;
    std::int32_t m_batchSetCount = 0;
    std::int32_t m_batchIndex = 1;
    std::int32_t m_logRowCounter = 0;
};

} // namespace zarneko
