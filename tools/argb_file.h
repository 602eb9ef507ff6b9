// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QFile>
#include <QImage>

#include <cstdint>

// Writes a picture in the form the window programs build their icons in: the
// width and the height (32 bits each), then the pixels row by row as
// premultiplied ARGB, all in the byte order of the machine that builds and
// runs the programs. False when the file cannot be written.
inline bool writeArgbFile(const QImage &picture, const QString &fileName)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QFile out(fileName);
    const std::uint32_t size[] = {std::uint32_t(image.width()), std::uint32_t(image.height())};
    bool written = out.open(QIODevice::WriteOnly)
        && out.write(reinterpret_cast<const char *>(size), sizeof size) == qint64(sizeof size);
    for (int y = 0; written && y < image.height(); ++y)
        written
            = out.write(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4) == image.width() * 4;
    return written && out.flush();
}
