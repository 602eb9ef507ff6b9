// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QString>

namespace zarneko {

// A file the program cannot read (damaged, cut short, another program's) is
// kept for whoever wants to look at it: renamed beside itself to
// "<name>.bozuk-<yyyyMMdd-HHmmss>", with "-2", "-3", ... when that name is
// taken, never over another file. Returns the new name; empty with the
// reason in `error` when the file could not be renamed.
QString setAside(const QString &path, QString *error);

} // namespace zarneko
