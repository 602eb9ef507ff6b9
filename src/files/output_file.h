// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QFileDevice>
#include <QString>

#include <memory>

namespace zarneko {

// A file the program writes. A regular file (or a new one) is written under
// a temporary name beside it and put in its place by commitOutputFile, so a
// failure or a cancel leaves no partial file and the earlier one as it was.
// A name that stands for something else (a device such as /dev/null, a named
// pipe, a terminal) is written directly: renaming over it would put a plain
// file in its place, and for a user allowed to do that, remove the device.
// Not yet open: open it for writing as any QFileDevice.
std::unique_ptr<QFileDevice> outputFile(const QString &path);

// Whether the name stands for something other than a regular file, which is
// then written in place.
bool writesInPlace(const QString &path);

// Puts a regular file in place, or ends writing in place; false when the
// written data did not all arrive (the file's errorString says why).
// Destroyed without this, a regular file is left as it was before.
bool commitOutputFile(QFileDevice &file);

} // namespace zarneko
