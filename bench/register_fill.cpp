// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
//
// Makes a register of printed cards of many entries through the register's
// own code, for timing `zarneko-kart printed` over it
// (bench/printed_bench.sh). Usage: register_fill <register file> <entries>
#include "base/program_error.h"
#include "bench_register.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool ok = false;
    const int count = arguments.size() == 3 ? arguments[2].toInt(&ok) : 0;
    if (!ok || count < 0) {
        std::fputs("usage: register_fill <register file> <entries>\n", stderr);
        return 2;
    }
    if (QFile::exists(arguments[1])) {
        std::fputs("register_fill: the register is there already; it adds to none\n", stderr);
        return 1;
    }
    try {
        zarneko::bench::fillRegister(arguments[1], count);
    } catch (const zarneko::ProgramError &error) {
        std::fprintf(stderr, "register_fill: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
