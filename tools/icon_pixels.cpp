// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
//
// Decodes an icon of the icon theme once, while the programs are built, so
// that a window program's start does not decode its PNG files:
//   icon_pixels <png file> <output file>
// The output holds the width and the height (32 bits each), then the pixels
// row by row as premultiplied ARGB, the form a window's icon is kept in, all
// in the byte order of the machine that builds and runs the programs.

#include <QFile>
#include <QImage>

#include <cstdint>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_pixels <png file> <output file>\n");
        return 2;
    }
    const QImage image
        = QImage(QString::fromLocal8Bit(argv[1]), "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        std::fprintf(stderr, "icon_pixels: %s is no PNG picture\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    const std::uint32_t size[] = {std::uint32_t(image.width()), std::uint32_t(image.height())};
    bool written = out.open(QIODevice::WriteOnly)
        && out.write(reinterpret_cast<const char *>(size), sizeof size) == qint64(sizeof size);
    for (int y = 0; written && y < image.height(); ++y)
        written
            = out.write(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4) == image.width() * 4;
    if (!written || !out.flush()) {
        std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
