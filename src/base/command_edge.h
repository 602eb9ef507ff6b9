// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace zarneko {

// The operator's words for whatever a command threw: a ProgramError's own
// message, "out of memory", an "unexpected error" with the text of any other
// exception, or a plain "unexpected error" for what carries no text. Call it
// from inside a catch block.
QString messageOf(const std::exception_ptr &failure);

// Where the message of a failed command goes: the application shell sets it
// once and shows each message in its error box. Unset, messages go to the
// standard error stream.
using FailureReporter = std::function<void(const QString &message)>;
void setFailureReporter(FailureReporter reporter);

// Hands a failure's message to the reporter: for work that ends after its
// command returned (an output job), so its failure reaches the error box as
// a command's does.
void reportFailure(const QString &message);

// Runs one command of the operator (a button, a menu or toolbar action) at
// the edge of its handler: a failure ends the command there and its message
// goes to the reporter. No failure unwinds into the window system's frames,
// which are not built to pass it on.
void runCommand(const std::function<void()> &command);

} // namespace zarneko
