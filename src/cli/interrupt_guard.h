// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

namespace zarneko {

// Thrown where long work sees that it was interrupted; the program unwinds
// (so a file being written is removed), then ends by the same signal.
struct Interrupted
{
    int signal;
};

// While one lives, Ctrl+C (SIGINT) and SIGTERM only note the signal, and work
// that writes a file stops at its next check: the file's temporary copy is
// removed instead of being left behind by a sudden end.
class InterruptGuard
{
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard &) = delete;
    InterruptGuard &operator=(const InterruptGuard &) = delete;

    // Whether a signal came.
    static bool interrupted();
    // Throws Interrupted once a signal came.
    static void check();

    // Ends the process by the signal, as if it had not been caught.
    [[noreturn]] static void endBy(int signal);
};

} // namespace zarneko
