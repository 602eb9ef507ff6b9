// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QString>

#include <functional>

namespace zarneko {

// The command line's edge, which catches what the windows' edge catches:
// runs `work` and returns its exit status; whatever it throws is said on
// standard error and ends in status 2 for a UsageError (pointing to the help
// of `command`, as it reads when the error is caught), 1 for anything else.
// Only Interrupted passes on, so that the program ends by its signal.
int runAtCommandLineEdge(const std::function<int()> &work, const QString &command = {});

} // namespace zarneko
