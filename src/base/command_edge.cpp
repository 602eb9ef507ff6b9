// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "base/command_edge.h"

#include "base/program_error.h"

#include <iostream>

namespace zarneko {

namespace {

FailureReporter &reporter()
{
    static FailureReporter current;
    return current;
}

} // namespace

void reportFailure(const QString &message)
{
    if (reporter())
        reporter()(message);
    else
        std::cerr << message.toStdString() << '\n';
}

QString messageOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ProgramError &error) {
        return error.message();
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Bellek yetmedi");
    } catch (const std::exception &error) {
        // Only the standard library throws these here: its text is a
        // programmer's, so the operator is told in words of the program's own.
        return QStringLiteral("Beklenmeyen bir hata oluştu: %1").arg(QString::fromUtf8(error.what()));
    } catch (...) {
        return QStringLiteral("Beklenmeyen bir hata oluştu");
    }
}

void setFailureReporter(FailureReporter newReporter)
{
    reporter() = std::move(newReporter);
}

void runCommand(const std::function<void()> &command)
{
    try {
        command();
    } catch (...) {
        reportFailure(messageOf(std::current_exception()));
    }
}

} // namespace zarneko
