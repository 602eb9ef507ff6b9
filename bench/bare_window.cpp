// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The yardstick for the card maker's start-up (bench/startup_bench.sh): a bare
// Qt window of the main window's size, place and title-bar buttons. Empty, or
// with "text" as its argument, with one line of text in Qt's default font:
// the least any window that shows text pays for its fonts.
#include "shell/first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    QWidget window(nullptr,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window.setWindowTitle(QStringLiteral("Zarneko"));
    window.setFixedSize(598, 447);
    window.move(263, 108);
    if (QApplication::arguments().contains(QStringLiteral("text")))
        (new QLabel(QStringLiteral("Tek Oluştur"), &window))->move(16, 0);
    zarneko::endAfterFirstPaintWhenAsked(&window);
    window.show();
    return QApplication::exec();
}
