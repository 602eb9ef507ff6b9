// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/caller_window.h"
#include "caller/process_voice.h"
#include "sheet/font_substitutes.h"
#include "shell/desktop_program.h"
#include "shell/error_box.h"
#include "shell/shell_application.h"

#include <QLockFile>
#include <QTimer>

int main(int argc, char *argv[])
{
    zarneko::ShellApplication application(argc, argv);
    // The user's data folder for the saved game, ~/.local/share/zarneko-cekilis,
    // and its configuration folder for the settings, ~/.config/zarneko-cekilis.
    QCoreApplication::setApplicationName(QStringLiteral("zarneko-cekilis"));
    zarneko::ErrorBox::setCaption(QStringLiteral("Zarneko Çekiliş"));
    zarneko::setUpDesktopProgram(QStringLiteral("io.github.zarneko.ZarnekoCekilis"));
    zarneko::registerFontSubstitutes();

    std::unique_ptr<QLockFile> claim; // held until the program ends
    return zarneko::runProgram([&claim] {
        zarneko::GameFile file = zarneko::GameFile::standard();
        claim = file.claim();
        auto window = std::make_unique<zarneko::CallerWindow>(std::move(file), zarneko::CallerDialogs::messageBoxes(),
            zarneko::CallerRoom {zarneko::CallerSettings::standard(), std::make_unique<zarneko::ProcessVoice>()});
        // Once the window is on the screen, so the question has it behind.
        QTimer::singleShot(0, window.get(), &zarneko::CallerWindow::offerSavedGame);
        return window;
    });
}
