// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
//
// zarneko-kart: the command-line companion of the card maker. Finds any card
// of the fixed series by its number, checks a player's card and writes cards
// out as data.
#include "command_line.h"
#include "interrupt_guard.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // Qt reads no option of its own from the command line: every argument is
    // the program's.
    static char fallbackName[] = "zarneko-kart";
    char *qtArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    QCoreApplication application(qtArgc, qtArgv);
    QCoreApplication::setApplicationName(QStringLiteral("zarneko-kart"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZARNEKO_VERSION));

    // Qt's own texts (the parser's usage line and its errors) in Turkish.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);

    try {
        return zarneko::runCommandLine(arguments);
    } catch (const zarneko::Interrupted &interrupted) {
        zarneko::InterruptGuard::endBy(interrupted.signal);
    }
}
