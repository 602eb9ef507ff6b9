// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet/font_substitutes.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QString>

namespace zarneko {

namespace {

// Metric-compatible copies of the window's fonts, in a folder of their own
// that the system's font configuration does not search (Debian's fonts-wine).
constexpr const char *kFontFolders[] = {"/usr/share/wine/fonts"};
constexpr const char *kFontFiles[] = {"tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf"};

struct FontSubstitute
{
    const char *designed;
    const char *installed;
};

// For what is still missing after loading.
constexpr FontSubstitute kFontSubstitutes[] = {
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Tahoma", "DejaVu Sans"},
};

void loadFontFiles()
{
    for (const char *folder : kFontFolders) {
        const QDir dir(QString::fromLatin1(folder));
        for (const char *file : kFontFiles)
            if (dir.exists(QString::fromLatin1(file)))
                QFontDatabase::addApplicationFont(dir.filePath(QString::fromLatin1(file)));
    }
}

} // namespace

void registerFontSubstitutes()
{
    static const bool loaded = [] {
        loadFontFiles();
        for (const FontSubstitute &s : kFontSubstitutes)
            QFont::insertSubstitution(QString::fromLatin1(s.designed), QString::fromLatin1(s.installed));
        return true;
    }();
    Q_UNUSED(loaded);
}

} // namespace zarneko
