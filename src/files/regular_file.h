// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QByteArray>
#include <QString>

namespace zarneko {

// A file read whole into memory, if it is a regular file (a link to one
// counts) and no larger than a limit. A named pipe, a device or a folder
// given the name is not opened at all: it would block the reader or never
// end. The kind is checked before opening and again on what was opened,
// without waiting, in case the name was given to something else between; the
// file is read in pieces up to the limit rather than trusting its size, so a
// file that grows while it is read cannot make the reader allocate without
// bound.
struct RegularFileRead
{
    enum class Outcome { Read, NotRegular, TooLarge, ReadFailed };
    Outcome outcome = Outcome::Read;
    QByteArray bytes; // when read
    QString error; // the system's words, when reading failed
};
RegularFileRead readRegularFile(const QString &fileName, qint64 limit);

} // namespace zarneko
