// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "cli/interrupt_guard.h"

#include <csignal>
#include <cstdlib>

namespace zarneko {

namespace {

volatile std::sig_atomic_t g_signal = 0;

void noteSignal(int signal)
{
    g_signal = signal;
}

constexpr int kSignals[] = {SIGINT, SIGTERM};

} // namespace

InterruptGuard::InterruptGuard()
{
    for (int signal : kSignals) {
        // A signal ignored from the start (as for a job in the background of
        // a script) stays ignored.
        if (std::signal(signal, noteSignal) == SIG_IGN)
            std::signal(signal, SIG_IGN);
    }
}

InterruptGuard::~InterruptGuard()
{
    for (int signal : kSignals) {
        if (std::signal(signal, SIG_DFL) == SIG_IGN)
            std::signal(signal, SIG_IGN);
    }
}

bool InterruptGuard::interrupted()
{
    return g_signal != 0;
}

void InterruptGuard::check()
{
    if (g_signal != 0)
        throw Interrupted {g_signal};
}

void InterruptGuard::endBy(int signal)
{
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal); // should the signal be blocked
}

} // namespace zarneko
