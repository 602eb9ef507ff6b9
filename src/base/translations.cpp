// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "base/translations.h"

#include <QCoreApplication>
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

} // namespace zarneko
