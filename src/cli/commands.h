// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QStringList>

namespace zarneko {

// The commands of zarneko-kart. Each reads the arguments after its name,
// writes its result and returns the exit status; usage errors are thrown as
// UsageError, other failures as ProgramError.
int runShow(const QStringList &arguments);
int runCheck(const QStringList &arguments);
int runCsv(const QStringList &arguments);
int runPrinted(const QStringList &arguments);

} // namespace zarneko
