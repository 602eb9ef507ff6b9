// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "shell/built_in_icon.h"

#include <QDirIterator>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include <cstdint>
#include <cstring>

namespace zarneko {

// Walks every size folder under the folder and adds one pixmap per matching resource; a file that
// is missing, too short or of the wrong length is skipped without affecting the other sizes.
QIcon builtInIcon(const QString &folder, const QString &path)
{
    QIcon icon;
    QDirIterator sizes(folder, QDir::Dirs | QDir::NoDotAndDotDot);
    while (sizes.hasNext()) {
        const QResource resource(sizes.next() + QLatin1Char('/') + path);
        if (!resource.isValid())
            continue;
        const QByteArray bytes = resource.uncompressedData();
        // size[0] is the width and size[1] the height, read in the machine's own byte order.
        std::uint32_t size[2] = {};
        if (bytes.size() < qsizetype(sizeof size))
            continue;
        std::memcpy(size, bytes.constData(), sizeof size);
        const qsizetype rowBytes = qsizetype(size[0]) * 4;
        // The length must equal the eight header bytes plus width*4*height: a 16x16 file holds 8 +
        // 64*16 = 1032 bytes.
        if (bytes.size() != qsizetype(sizeof size) + rowBytes * qsizetype(size[1]))
            continue;
        QImage image {int(size[0]), int(size[1]), QImage::Format_ARGB32_Premultiplied};
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(image.scanLine(y), bytes.constData() + sizeof size + rowBytes * y, std::size_t(rowBytes));
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

} // namespace zarneko
