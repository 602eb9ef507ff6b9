// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "register/register_use.h"

#include "base/command_edge.h"
#include "base/failure_text.h"
#include "register/print_register.h"

#include <QFileInfo>
#include <QtDebug>

#include <atomic>
#include <memory>

namespace zarneko {

namespace {

RegisterReporter &reporter()
{
    static RegisterReporter reporter;
    return reporter;
}

std::atomic<bool> g_failureReported {false};

void report(const QString &message)
{
    if (reporter())
        reporter()(message);
    else
        qWarning("%s", qPrintable(message));
}

} // namespace

void setRegisterReporter(RegisterReporter reporter_)
{
    reporter() = std::move(reporter_);
}

bool useRegister(const std::function<void(PrintRegister &)> &use)
{
    // One connection for each thread, kept while the program runs: opening
    // and closing the database costs more than an entry (SQLite writes its
    // log back at the last close). Opened again when its file went away or
    // the user's data folder is another one.
    thread_local std::unique_ptr<PrintRegister> opened;
    try {
        const QString path = PrintRegister::defaultPath();
        if (opened && (opened->path() != path || !QFileInfo::exists(path)))
            opened.reset();
        if (!opened) {
            opened = std::make_unique<PrintRegister>(path);
            if (!opened->movedAside().isEmpty())
                report(opened->movedAside());
        }
        use(*opened);
        return true;
    } catch (...) {
        opened.reset();
        const QString message = messageOf(std::current_exception());
        if (!g_failureReported.exchange(true))
            report(failureText(message)
                + QStringLiteral(" Baskı yine de yapılır, ama kayda geçmez; bu uyarı programın bu çalışmasında bir kez "
                                 "gösterilir."));
        return false;
    }
}

void forgetRegisterFailureReported()
{
    g_failureReported = false;
}

} // namespace zarneko
