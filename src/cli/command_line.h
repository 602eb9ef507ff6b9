// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QStringList>

namespace zarneko {

// Whether the command named in the arguments draws pages, so that it needs
// a graphical application object (fonts, painting; no display is needed).
bool commandNeedsGui(const QStringList &arguments);

// Runs zarneko-kart for its arguments (without the program's name) and
// returns the exit status: 0 done, 1 failed (or a claim is not genuine),
// 2 the command line is wrong. Messages go to standard error.
int runCommandLine(const QStringList &arguments);

} // namespace zarneko
