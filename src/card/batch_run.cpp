// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "batch_run.h"

namespace zarneko {

BatchRun::BatchRun(CardSeries &series, CardLog &log)
    : m_series(series)
    , m_log(log)
{ }

void BatchRun::run(std::string_view)
{
    // Placeholder until the batch lands.
}

} // namespace zarneko
