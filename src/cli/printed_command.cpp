// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "cli/command_parser.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/usage_error.h"
#include "register/print_register.h"
#include "register/register_text.h"

#include <QDir>

namespace zarneko {

// Reads the register and prints either the whole listing or, with --next, only the next card
// number.
int runPrinted(const QStringList &arguments)
{
    CommandParser parser(QStringLiteral("printed [--next]"),
        QStringLiteral("Basılan kartların kaydını gösterir: pencereden, ön izlemeden ya da bu programdan basılan ya da "
                       "PDF'e kaydedilen her iş bir satır, en yenisi en sonda. Kayıt dosyası: %1")
            .arg(QDir::toNativeSeparators(PrintRegister::defaultPath())));
    const QCommandLineOption next(QStringLiteral("next"),
        QStringLiteral("Yalnız sıradaki kartın numarasını yazar: sabit dizide basılmamış ilk kart."));
    parser.addOption(next);
    if (!parser.parse(arguments))
        return kExitSuccess;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("printed fazladan \"%1\" almaz.").arg(parser.positionalArguments().front()));

    // Here the register is the whole job: a failure ends the command.
    const PrintRegister printRegister;
    // A register file that had to be moved aside is reported as one line on standard error, and
    // the listing still follows.
    if (!printRegister.movedAside().isEmpty())
        printError(QStringLiteral("zarneko-kart: %1\n").arg(printRegister.movedAside()));
    if (parser.isSet(next)) {
        // Only the bare number and a newline are printed, so a script can use the output directly.
        printOut(QString::number(printRegister.nextCard()) + u'\n');
        return kExitSuccess;
    }
    // The listing is built into one string and written in one call. An empty register prints
    // nothing.
    QString text;
    for (const RegisterEntry &entry : printRegister.entries())
        text += listingLine(entry) + u'\n';
    printOut(text);
    return kExitSuccess;
}

} // namespace zarneko
