// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet/font_substitutes.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <atomic>

namespace zarneko {

namespace {

// Metric-compatible copies of the window's fonts, in a folder of their own
// that the system's font configuration does not search (Debian's fonts-wine).
constexpr const char *kFontFolders[] = {"/usr/share/wine/fonts"};
struct FontFile
{
    const char *name;
    const char *family;
};
constexpr FontFile kFontFiles[] = {
    {"tahoma.ttf", "Tahoma"},
    {"tahomabd.ttf", "Tahoma"},
    {"ms_sans_serif.ttf", "MS Sans Serif"},
};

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

// Set once the files went to the font configuration before the application.
std::atomic<bool> g_filesInConfiguration {false};

// Calls use(path, family) for each of the files there are.
template <typename Use> void forEachFontFile(Use &&use)
{
    for (const char *folder : kFontFolders) {
        const QDir dir(QString::fromLatin1(folder));
        for (const FontFile &file : kFontFiles)
            if (dir.exists(QString::fromLatin1(file.name)))
                use(dir.filePath(QString::fromLatin1(file.name)), file.family);
    }
}

// Whether Qt's font database lists the family of every file there is: it
// does when it was made after the files went to the font configuration.
bool listsTheFiles(const QStringList &families)
{
    bool all = true;
    forEachFontFile(
        [&](const QString &, const char *family) { all = all && families.contains(QLatin1String(family)); });
    return all;
}

} // namespace

void registerFontSubstitutes()
{
    static const bool loaded = [] {
        // Should a desktop's part of Qt have made the font database before
        // the files reached the font configuration, Qt reads them itself.
        QStringList families = QFontDatabase::families();
        if (!g_filesInConfiguration || !listsTheFiles(families)) {
            forEachFontFile([](const QString &path, const char *) { QFontDatabase::addApplicationFont(path); });
            families = QFontDatabase::families();
        }
        // A stand-in only for a family that is not there. One for a family
        // that is would only go first among the fonts that stand in for its
        // missing letters, and would have Qt look all of those up as soon as
        // it loads the family (the window's first text) instead of when a
        // letter is missing.
        for (const FontSubstitute &s : kFontSubstitutes)
            if (!families.contains(QLatin1String(s.designed)))
                QFont::insertSubstitution(QString::fromLatin1(s.designed), QString::fromLatin1(s.installed));
        return true;
    }();
    Q_UNUSED(loaded);
}

void addFontFilesBeforeApplication()
{
    static const bool added = [] {
        forEachFontFile([](const QString &path, const char *) {
            FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8 *>(QFile::encodeName(path).constData()));
        });
        g_filesInConfiguration = true;
        return true;
    }();
    Q_UNUSED(added);
}

} // namespace zarneko
