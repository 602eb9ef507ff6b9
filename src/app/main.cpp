// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card_random.h"
#include "desktop_program.h"
#include "font_substitutes.h"
#include "main_window.h"
#include "shell_application.h"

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
    zarneko::setUpDesktopProgram(QStringLiteral("io.github.zarneko.Zarneko"));
    zarneko::registerFontSubstitutes();

    return zarneko::runProgram([&random] { return std::make_unique<zarneko::TForm1>(random); });
}
