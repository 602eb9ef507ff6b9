// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "shell/application_title.h"

#include <QFileInfo>

namespace zarneko {

QString applicationTitle(const QString &executablePath)
{
    const QString name = QFileInfo(executablePath).completeBaseName();
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower(); // the first letter stays as it is
}

} // namespace zarneko
