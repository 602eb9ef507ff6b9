// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "shell/desktop_program.h"

#include "base/translations.h"

#include <QApplication>
#include <QDirIterator>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include <cstdint>
#include <cstring>

namespace zarneko {

QIcon programIcon(const QString &iconName)
{
    // The icon theme's folders, one per size: <n>x<n>/apps/<name>.argb, each
    // the width and height, then the premultiplied pixels (tools/icon_pixels).
    QIcon icon;
    const QString fileName = iconName + QStringLiteral(".argb");
    QDirIterator sizes(QStringLiteral(":/icons"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (sizes.hasNext()) {
        const QResource resource(sizes.next() + QStringLiteral("/apps/") + fileName);
        if (!resource.isValid())
            continue;
        const QByteArray bytes = resource.uncompressedData();
        std::uint32_t size[2] = {};
        if (bytes.size() < qsizetype(sizeof size))
            continue;
        std::memcpy(size, bytes.constData(), sizeof size);
        const qsizetype rowBytes = qsizetype(size[0]) * 4;
        if (bytes.size() != qsizetype(sizeof size) + rowBytes * qsizetype(size[1]))
            continue;
        QImage image {int(size[0]), int(size[1]), QImage::Format_ARGB32_Premultiplied};
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(image.scanLine(y), bytes.constData() + sizeof size + rowBytes * y, std::size_t(rowBytes));
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

void setUpDesktopProgram(const QString &desktopId)
{
    installQtTranslations();
    QGuiApplication::setDesktopFileName(desktopId);
}

void setProgramIcon()
{
    if (const QString name = QGuiApplication::desktopFileName(); !name.isEmpty())
        QApplication::setWindowIcon(programIcon(name));
}

} // namespace zarneko
