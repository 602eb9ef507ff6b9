// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "files/set_aside.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace zarneko {

QString setAside(const QString &path, QString *error)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".bozuk-") + stamp;
    // When the stamped name is taken, n starts at 2 and climbs until a name is free:
    // name.bozuk-<stamp>-2, then -3.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".bozuk-%1-%2").arg(stamp).arg(n);
    QFile file(path);
    // QFile::rename never replaces an existing file.
    if (!file.rename(aside)) {
        // The error pointer is optional: null only skips the reason, and the empty return still
        // marks the failure.
        if (error)
            *error = file.errorString();
        return {};
    }
    return aside;
}

} // namespace zarneko
