// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "desktop_program.h"

#include <QApplication>
#include <QDirIterator>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zarneko {

namespace {

// Texts of Qt's file dialog that Qt 6.4's Turkish file lacks: the kinds its
// file list shows for what is not a file.
class MissingQtTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        struct Text
        {
            const char *context;
            const char *english;
            const char *turkish;
        };
        static constexpr Text kTexts[] = {
            {"QAbstractFileIconProvider", "Folder", "Klasör"},
            {"QAbstractFileIconProvider", "Drive", "Sürücü"},
            {"QAbstractFileIconProvider", "Shortcut", "Kısayol"},
            {"QAbstractFileIconProvider", "Unknown", "Bilinmeyen"},
        };
        for (const Text &text : kTexts)
            if (qstrcmp(context, text.context) == 0 && qstrcmp(sourceText, text.english) == 0)
                return QString::fromUtf8(text.turkish);
        return {};
    }

    bool isEmpty() const override { return false; }
};

} // namespace

bool installQtTranslations()
{
    // The program is Turkish whatever the desktop's language is: dates, sizes
    // and file kinds in the file dialog too.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_tr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    QCoreApplication::installTranslator(new MissingQtTexts(QCoreApplication::instance()));
    return true;
}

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
