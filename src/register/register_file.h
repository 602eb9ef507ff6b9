// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QString>

namespace zarneko {

// What the bytes of a register file say before SQLite reads it: empty when
// it may be a register (or is missing, or still empty while another program
// makes it), else why it cannot be one. SQLite writes whole pages, so a file
// that is no whole number of its pages was cut short.
QString registerFileDamage(const QString &path);

// Sets a damaged register aside with its write-ahead log, so that a new
// register starts clean. Returns the operator's words for what was done;
// throws ProgramError when the file cannot be renamed.
QString setRegisterAside(const QString &path, const QString &reason);

} // namespace zarneko
