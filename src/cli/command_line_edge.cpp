// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "cli/command_line_edge.h"

#include "base/command_edge.h"
#include "base/failure_text.h"
#include "cli/console.h"
#include "cli/interrupt_guard.h"
#include "cli/usage_error.h"

#include <QCoreApplication>

namespace zarneko {

namespace {

void reportUsageError(const UsageError &error, QStringView command)
{
    const QString help = command.isEmpty() ? QStringLiteral("--help") : command.toString() + QStringLiteral(" --help");
    printError(QStringLiteral("%1: %2\nKullanımı görmek için: %1 %3\n")
                   .arg(QCoreApplication::applicationName(), error.message(), help));
}

} // namespace

int runAtCommandLineEdge(const std::function<int()> &work, const QString &command)
{
    try {
        return work();
    } catch (const UsageError &error) {
        reportUsageError(error, command);
        return kExitUsage;
    } catch (const Interrupted &) {
        throw; // ends the program by its signal
    } catch (...) {
        // Whatever failed, worded as the windows' error box words it.
        printError(QStringLiteral("%1: %2\n")
                       .arg(QCoreApplication::applicationName(), failureText(messageOf(std::current_exception()))));
        return kExitFailure;
    }
}

} // namespace zarneko
