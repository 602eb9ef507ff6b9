// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "base/program_error.h"
#include "caller/caller_window.h"
#include "caller/listen_address.h"
#include "caller/players_page_switch.h"
#include "caller/process_voice.h"
#include "sheet/font_substitutes.h"
#include "shell/desktop_program.h"
#include "shell/error_box.h"
#include "shell/shell_application.h"

#include <QCommandLineParser>
#include <QLockFile>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {

constexpr int kUsageError = 2;

struct CommandLine
{
    std::optional<zarneko::ListenAddress> playersPage;
    QString problem; // the command line is wrong: why
};

// Nothing, or "--players-page [ADDRESS:]PORT" to switch the players' page on
// at start. "--help" shows this and ends.
CommandLine readCommandLine()
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Zarneko Çekiliş: tombala gecesinin çekilişi."));
    parser.addHelpOption();
    const QCommandLineOption playersPage(QStringLiteral("players-page"),
        QStringLiteral("Oyuncu sayfasını açar: oyuncular tahtayı ve kartlarını telefonda, aynı ağdan izler. Adres "
                       "verilmezse bilgisayarın bütün adreslerinde açılır; örneğin 8090 ya da 192.168.1.5:8090."),
        QStringLiteral("[ADRES:]PORT"));
    parser.addOption(playersPage);
    if (!parser.parse(QCoreApplication::arguments()))
        return {std::nullopt, parser.errorText()};
    if (!parser.positionalArguments().isEmpty())
        return {std::nullopt,
            QStringLiteral("Beklenmeyen bağımsız değişken: %1").arg(parser.positionalArguments().join(u' '))};
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (!parser.isSet(playersPage))
        return {};
    try {
        return {zarneko::parseListenAddress(parser.value(playersPage)), {}};
    } catch (const zarneko::ProgramError &failure) {
        return {std::nullopt, failure.message()};
    }
}

} // namespace

int main(int argc, char *argv[])
{
    zarneko::ShellApplication application(argc, argv);
    // The user's data folder for the saved game, ~/.local/share/zarneko-cekilis,
    // and its configuration folder for the settings, ~/.config/zarneko-cekilis.
    QCoreApplication::setApplicationName(QStringLiteral("zarneko-cekilis"));
    zarneko::ErrorBox::setCaption(QStringLiteral("Zarneko Çekiliş"));
    zarneko::setUpDesktopProgram(QStringLiteral("io.github.zarneko.ZarnekoCekilis"));
    const CommandLine commandLine = readCommandLine();
    if (!commandLine.problem.isEmpty()) {
        std::fprintf(stderr, "zarneko-cekilis: %s\n", qPrintable(commandLine.problem));
        return kUsageError;
    }
    zarneko::registerFontSubstitutes();

    std::unique_ptr<QLockFile> claim; // held until the program ends
    return zarneko::runProgram([&claim, &commandLine] {
        zarneko::GameFile file = zarneko::GameFile::standard();
        claim = file.claim();
        auto window = std::make_unique<zarneko::CallerWindow>(std::move(file), zarneko::CallerDialogs::messageBoxes(),
            zarneko::CallerRoom {zarneko::CallerSettings::standard(), std::make_unique<zarneko::ProcessVoice>()});
        if (commandLine.playersPage) {
            window->playersPage()->setAddress(*commandLine.playersPage);
            window->playersPage()->setOn(true);
        }
        // Once the window is on the screen, so the question has it behind.
        QTimer::singleShot(0, window.get(), &zarneko::CallerWindow::offerSavedGame);
        return window;
    });
}
