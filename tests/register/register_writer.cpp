// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
//
// Writes entries into a register as another program would: each one through
// a register opened for it, as every output of the programs does.
// Usage: register_writer <register file> <first card> <entries>
#include "base/program_error.h"
#include "register/print_register.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace zarneko;

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4)
        return 2;
    const qint64 first = arguments[2].toLongLong();
    const int count = arguments[3].toInt();
    try {
        for (int i = 0; i < count; ++i) {
            PrintRegister printRegister(arguments[1]);
            RegisterEntry entry = RegisterEntry::of(RunOrigin::ofFixedSeries(first + 4 * i, 1), OutputKind::PdfFile,
                QStringLiteral("/tmp/%1.pdf").arg(first + 4 * i), QStringLiteral("register_writer"));
            printRegister.record(entry);
        }
    } catch (const ProgramError &error) {
        QTextStream(stderr) << error.message() << '\n';
        return 1;
    }
    return 0;
}
