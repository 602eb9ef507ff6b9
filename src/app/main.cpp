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

    // Arguments are ignored, Qt's own options included.
    static char fallbackName[] = "zarneko";
    char *qtArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    zarneko::ShellApplication application(qtArgc, qtArgv);
    // The fonts load on a thread of their own while what needs none is made:
    // the desktop set-up and the close button's glyph.
    // The window is made once both are done, so it shows its fonts and
    // glyph from the first paint on.
    auto fonts = std::async(std::launch::async, zarneko::registerFontSubstitutes);
    zarneko::setUpDesktopProgram(QStringLiteral("io.github.zarneko.Zarneko"));
    zarneko::closeButtonGlyph();
    fonts.get();
    // Trouble with the register of printed cards goes to the error box.
    zarneko::setRegisterReporter(zarneko::reportFailure);

    return zarneko::runProgram([&random] { return std::make_unique<zarneko::TForm1>(random); });
}
