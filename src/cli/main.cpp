// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
//
// zarneko-kart: the command-line companion of the card maker. Finds any card
// of the fixed series by its number, checks a player's card, writes cards out
// as data and card sheets to PDF or a printer.
#include "base/translations.h"
#include "cli/command_line.h"
#include "cli/command_line_edge.h"
#include "cli/console.h"
#include "cli/interrupt_guard.h"
#include "register/register_use.h"
#include "sheet/font_substitutes.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

namespace {

QtMessageHandler g_qtMessages = nullptr;

// Qt's graphical start-up looks at the runtime directory (a sandbox check) and
// warns on standard error where XDG_RUNTIME_DIR is not set, as under cron or
// in a container. The program never uses that directory: the warning would
// only confuse a script reading the program's messages.
void dropRuntimeDirectoryWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    g_qtMessages(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("zarneko-kart"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZARNEKO_VERSION));

    // Qt reads no option of its own from the command line: every argument is
    // the program's.
    static char fallbackName[] = "zarneko-kart";
    char *qtArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    std::unique_ptr<QCoreApplication> application;
    try {
        // The start-up too runs at the edge: nothing ends the program
        // without a message and its exit status.
        return zarneko::runAtCommandLineEdge([&] {
            QStringList arguments;
            for (int i = 1; i < argc; ++i)
                arguments << QString::fromLocal8Bit(argv[i]);
            if (zarneko::commandNeedsGui(arguments)) {
                // Pages need fonts and painting, never a window: Qt's
                // headless platform serves on any machine, with or without a
                // display, also where the desktop names a platform that is not
                // there (ssh, cron).
                qputenv("QT_QPA_PLATFORM", "offscreen");
                g_qtMessages = qInstallMessageHandler(dropRuntimeDirectoryWarning);
                application = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
                zarneko::registerFontSubstitutes();
            } else {
                application = std::make_unique<QCoreApplication>(qtArgc, qtArgv);
            }
            // Qt's own texts (the parser's usage line and its errors) in Turkish.
            zarneko::installQtTranslations();
            // The register never stops a command: its trouble is one line
            // of warning.
            zarneko::setRegisterReporter([](const QString &message) {
                zarneko::printError(QStringLiteral("%1: %2\n").arg(QCoreApplication::applicationName(), message));
            });
            return zarneko::runCommandLine(arguments);
        });
    } catch (const zarneko::Interrupted &interrupted) {
        zarneko::InterruptGuard::endBy(interrupted.signal);
    }
}
