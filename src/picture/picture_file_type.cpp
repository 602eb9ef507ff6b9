// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "picture/picture_file_type.h"

namespace zarneko {

// Separators '/', '\\' and ':' end a path component, so "dir.v/file" gives an empty string, while
// "a/b.WMF" gives "WMF".
QString pictureExtension(const QString &fileName)
{
    qsizetype componentStart = 0;
    for (const QChar separator : {QChar('/'), QChar('\\'), QChar(':')})
        componentStart = std::max(componentStart, fileName.lastIndexOf(separator) + 1);
    const qsizetype dot = fileName.lastIndexOf(QChar('.'));
    if (dot < componentStart)
        return QString();
    return fileName.mid(dot + 1);
}

// Case-insensitive linear search of kPictureFileTypes; returns the table entry, or nullptr for an
// unknown extension.
const PictureFileType *pictureFileType(const QString &extension)
{
    for (const PictureFileType &type : kPictureFileTypes) {
        if (extension.compare(QLatin1String(type.extension), Qt::CaseInsensitive) == 0)
            return &type;
    }
    return nullptr;
}

} // namespace zarneko
