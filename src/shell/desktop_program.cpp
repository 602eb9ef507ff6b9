// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "shell/desktop_program.h"

#include "base/translations.h"
#include "shell/built_in_icon.h"

#include <QApplication>

namespace zarneko {

QIcon programIcon(const QString &iconName)
{
    // The icon theme's folders, one per size: <n>x<n>/apps/<name>.argb.
    return builtInIcon(QStringLiteral(":/icons"), QStringLiteral("apps/") + iconName + QStringLiteral(".argb"));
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
