// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "shell/desktop_program.h"

#include "base/translations.h"

#include <QApplication>
#include <QDirIterator>

namespace zarneko {

QIcon programIcon(const QString &iconName)
{
    // The icon theme's folders, one per size: <n>x<n>/apps/<name>.png.
    QIcon icon;
    const QString fileName = iconName + QStringLiteral(".png");
    QDirIterator sizes(QStringLiteral(":/icons"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (sizes.hasNext()) {
        const QString path = sizes.next() + QStringLiteral("/apps/") + fileName;
        if (QFile::exists(path))
            icon.addFile(path);
    }
    return icon;
}

void setUpDesktopProgram(const QString &desktopId)
{
    installQtTranslations();
    QApplication::setWindowIcon(programIcon(desktopId));
    QGuiApplication::setDesktopFileName(desktopId);
}

} // namespace zarneko
