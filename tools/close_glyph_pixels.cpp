// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
//
// Takes Qt's own close glyph, the one its style shows where no icon theme of
// a desktop gives one, once while the programs are built, so that the card
// maker's start neither decodes its PNG files nor asks every picture format
// plugin about them:
//   close_glyph_pixels <folder> <side>...
// writes <folder>/<side>x<side>/close.argb for each side, in the form of
// argb_file.h. Fails when the glyph has no picture of exactly that side, so
// that a Qt whose glyph changed its sizes is noticed while building.
// Run it on the offscreen platform (QT_QPA_PLATFORM=offscreen).

#include "argb_file.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStyle>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: close_glyph_pixels <folder> <side>...\n");
        return 2;
    }
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const QIcon glyph = QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton);
    const QList<QSize> sizes = glyph.availableSizes();
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        bool isNumber = false;
        const int side = arguments[i].toInt(&isNumber);
        if (!isNumber || !sizes.contains(QSize(side, side))) {
            std::fprintf(
                stderr, "close_glyph_pixels: Qt's close glyph has no picture of side %s\n", qPrintable(arguments[i]));
            return 1;
        }
        const QString folder = QDir(arguments[1]).filePath(QStringLiteral("%1x%1").arg(side));
        const QString fileName = QDir(folder).filePath(QStringLiteral("close.argb"));
        if (!QDir().mkpath(folder) || !writeArgbFile(glyph.pixmap(side).toImage(), fileName)) {
            std::fprintf(stderr, "close_glyph_pixels: cannot write %s\n", qPrintable(fileName));
            return 1;
        }
    }
    return 0;
}
