// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "base/command_edge.h"
#include "sheet_ui/output_job.h"

#include <QPointer>
#include <QSignalSpy>

namespace zarneko::test {

// How an output job ended, as its own signals told.
struct JobEnd
{
    bool ended = false;
    bool succeeded = false;
    bool cancelled = false;
    QString failure; // what went on to the error box
};

// Waits on the job's signals until it ends (two minutes at most); the
// program's error box is stood in for meanwhile.
inline JobEnd waitForJob(OutputJob *job)
{
    JobEnd end;
    if (!job)
        return end;
    setFailureReporter([&](const QString &message) { end.failure = message; });
    QSignalSpy succeeded(job, &OutputJob::succeeded);
    QSignalSpy cancelled(job, &OutputJob::cancelled);
    QSignalSpy finished(job, &OutputJob::finished);
    end.ended = finished.wait(120'000);
    setFailureReporter({});
    end.succeeded = succeeded.count() == 1;
    end.cancelled = cancelled.count() == 1;
    return end;
}

} // namespace zarneko::test
