// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QString>

#include <functional>

namespace zarneko {

class PrintRegister;

// How the programs reach the register. The register never stops an output:
// a register that cannot be opened, read or written is reported once per
// program run (the first time), and the command goes on without it. A
// damaged register set aside is reported whenever it happens.
using RegisterReporter = std::function<void(const QString &message)>;

// Where reports go: the windows' error box, the companion's standard error.
// Unset, they go to Qt's warning output.
void setRegisterReporter(RegisterReporter reporter);

// Runs `use` on the register at its usual place, opened on this thread's
// first use and kept open. False when the register could not be used; the
// failure has been reported (the first time). A failure of `use` itself
// counts as the register's.
bool useRegister(const std::function<void(PrintRegister &)> &use);

// Test seam: the next failure is reported again.
void forgetRegisterFailureReported();

} // namespace zarneko
