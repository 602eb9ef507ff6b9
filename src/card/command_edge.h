// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <functional>
#include <string>

namespace zarneko {

// Where the message of a failed command goes: the application shell sets it
// once and shows each message in its error box. Unset, messages go to the
// standard error stream.
using FailureReporter = std::function<void(const std::string &message)>;
void setFailureReporter(FailureReporter reporter);

// Runs one command of the operator (a button, a menu or toolbar action) at
// the edge of its handler: a failure ends the command there and its message
// goes to the reporter. No failure unwinds into the window system's frames,
// which are not built to pass it on.
void runCommand(const std::function<void()> &command);

} // namespace zarneko
