// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "cli/console.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <unistd.h>

namespace zarneko {

namespace {

void print(std::FILE *stream, QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    // Converted to UTF-8 and flushed on every call, so nothing waits in the stream's buffer.
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void printOut(QStringView text)
{
    print(stdout, text);
}

void printError(QStringView text)
{
    print(stderr, text);
}

bool errorIsTerminal()
{
    // isatty returns 1 only when the descriptor is a terminal.
    return isatty(STDERR_FILENO) == 1;
}

} // namespace zarneko
