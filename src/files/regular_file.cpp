// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "files/regular_file.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarneko {

namespace {

using Outcome = RegularFileRead::Outcome;

int openRegularFile(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile())
        return -1;
    // O_NONBLOCK keeps open from waiting on a named pipe that took the name after the check, and
    // O_NOCTTY keeps a terminal device from becoming the controlling one.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

RegularFileRead readRegularFile(const QString &fileName, qint64 limit)
{
    const int fd = openRegularFile(fileName);
    if (fd < 0)
        return {Outcome::NotRegular, {}, {}};
    QFile file;
    // On success the QFile owns fd and closes it when it goes out of scope; on failure it does
    // not, so the descriptor is closed here by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {Outcome::NotRegular, {}, {}};
    }
    if (file.size() > limit)
        return {Outcome::TooLarge, {}, {}};
    RegularFileRead read;
    read.bytes.reserve(file.size());
    for (;;) {
        char chunk[64 * 1024];
        const qint64 count = file.read(chunk, sizeof chunk);
        if (count < 0)
            return {Outcome::ReadFailed, {}, file.errorString()};
        // End of file returns the bytes gathered so far, with the default outcome Read.
        if (count == 0)
            return read;
        // With a limit of 100 and 80 bytes held, a 30-byte chunk makes 110, so the read stops
        // before appending it.
        if (read.bytes.size() + count > limit)
            return {Outcome::TooLarge, {}, {}};
        read.bytes.append(chunk, count);
    }
}

} // namespace zarneko
