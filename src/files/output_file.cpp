// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "files/output_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zarneko {

bool writesInPlace(const QString &path)
{
    // Links are followed: a link to /dev/null stands for the device.
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
}

std::unique_ptr<QFileDevice> outputFile(const QString &path)
{
    if (writesInPlace(path))
        return std::make_unique<QFile>(path);
    return std::make_unique<QSaveFile>(path);
}

bool commitOutputFile(QFileDevice &file)
{
    if (auto *whole = qobject_cast<QSaveFile *>(&file))
        return whole->commit();
    file.close();
    return file.error() == QFileDevice::NoError;
}

} // namespace zarneko
