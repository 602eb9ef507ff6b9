// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "base/command_edge.h"
#include "card/card_random.h"
#include "register/register_use.h"
#include "sheet/font_substitutes.h"
#include "shell/desktop_program.h"
#include "shell/shell_application.h"
#include "ui/main_window.h"

#include <future>

int main(int argc, char *argv[])
{
    // The window is laid out in screen pixels and must not scale.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");

    // The random source takes its fixed start state before anything else.
    zarneko::CardRandom random;

    // The font files are read on a thread of their own while the
    // application starts, which mostly waits for the display (with no
    // thread to be had, they are read where the window waits for them).
    auto fonts = std::async(std::launch::async | std::launch::deferred, zarneko::addFontFilesBeforeApplication);

    // Arguments are ignored, Qt's own options included.
    static char fallbackName[] = "zarneko";
    char *qtArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    zarneko::ShellApplication application(qtArgc, qtArgv);
    zarneko::setUpDesktopProgram(QStringLiteral("io.github.zarneko.Zarneko"));
    // The window is made once the fonts are in, so it shows them from the
    // first paint on.
    fonts.get();
    zarneko::registerFontSubstitutes();
    // Trouble with the register of printed cards goes to the error box.
    zarneko::setRegisterReporter(zarneko::reportFailure);

    return zarneko::runProgram([&random] { return std::make_unique<zarneko::TForm1>(random); });
}
