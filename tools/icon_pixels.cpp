// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
//
// Decodes an icon of the icon theme once, while the programs are built, so
// that a window program's start does not decode its PNG files:
//   icon_pixels <png file> <output file>
// The output is in the form of argb_file.h.

#include "argb_file.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_pixels <png file> <output file>\n");
        return 2;
    }
    const QImage image(QString::fromLocal8Bit(argv[1]), "PNG");
    if (image.isNull()) {
        std::fprintf(stderr, "icon_pixels: %s is no PNG picture\n", argv[1]);
        return 1;
    }
    if (!writeArgbFile(image, QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
