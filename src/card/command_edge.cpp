// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "command_edge.h"

#include <exception>
#include <iostream>

namespace zarneko {

namespace {

FailureReporter &reporter()
{
    static FailureReporter current;
    return current;
}

void report(const std::string &message)
{
    if (reporter())
        reporter()(message);
    else
        std::cerr << message << '\n';
}

} // namespace

void setFailureReporter(FailureReporter newReporter)
{
    reporter() = std::move(newReporter);
}

void runCommand(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &failure) {
        report(failure.what());
    } catch (...) {
        report("Beklenmeyen bir hata oluştu");
    }
}

} // namespace zarneko
