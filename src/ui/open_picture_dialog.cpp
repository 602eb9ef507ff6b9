// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "ui/open_picture_dialog.h"

#include "ui/picture_preview.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>

#include <utility>

namespace zarneko {

namespace {

struct NextAnswer
{
    bool pending = false;
    std::optional<QString> answer;
};

NextAnswer &nextAnswer()
{
    static NextAnswer next;
    return next;
}

// The file patterns between a file type's parentheses, one by one.
QStringList patternsOf(const QString &filter)
{
    const qsizetype open = filter.lastIndexOf(u'(');
    const qsizetype close = filter.lastIndexOf(u')');
    return filter.mid(open + 1, close - open - 1).split(u';', Qt::SkipEmptyParts);
}

} // namespace

OpenPictureDialog::OpenPictureDialog(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("OpenPictureDialog1"));
}

const QStringList &OpenPictureDialog::nameFilters()
{
    static const QStringList filters {
        QStringLiteral("All (*.bmp;*.ico;*.emf;*.wmf)"),
        QStringLiteral("Bitmaps (*.bmp)"),
        QStringLiteral("Icons (*.ico)"),
        QStringLiteral("Enhanced Metafiles (*.emf)"),
        QStringLiteral("Metafiles (*.wmf)"),
    };
    return filters;
}

void OpenPictureDialog::setNextAnswer(std::optional<QString> answer)
{
    nextAnswer() = {true, std::move(answer)};
}

QFileDialog *OpenPictureDialog::fileDialog()
{
    if (m_dialog)
        return m_dialog;
    // Qt's own dialog, so the preview pane can sit beside the file list; the
    // operator may also type the name of a file that does not exist.
    m_dialog = new QFileDialog(m_window);
    m_dialog->setOption(QFileDialog::DontUseNativeDialog);
    m_dialog->setAcceptMode(QFileDialog::AcceptOpen);
    m_dialog->setFileMode(QFileDialog::AnyFile);
    m_dialog->setNameFilters(nameFilters());
    m_dialog->selectNameFilter(nameFilters().constFirst());
    // Qt's dialog parts a file type's patterns at spaces only, so "All", whose
    // patterns are joined by semicolons, would list no file; its file list
    // gets the patterns one by one whenever a type is chosen.
    if (auto *files = m_dialog->findChild<QFileSystemModel *>()) {
        const auto listTypeFiles = [files](const QString &filter) { files->setNameFilters(patternsOf(filter)); };
        connect(m_dialog, &QFileDialog::filterSelected, files, listTypeFiles);
        listTypeFiles(nameFilters().constFirst());
    }

    m_preview = new PicturePreview(m_dialog);
    if (auto *grid = qobject_cast<QGridLayout *>(m_dialog->layout()))
        grid->addWidget(m_preview, 0, grid->columnCount(), grid->rowCount(), 1);
    connect(m_dialog, &QFileDialog::currentChanged, m_preview, &PicturePreview::showFile);
    return m_dialog;
}

PicturePreview *OpenPictureDialog::preview()
{
    fileDialog();
    return m_preview;
}

std::optional<QString> OpenPictureDialog::execute()
{
    if (NextAnswer &next = nextAnswer(); next.pending) {
        next.pending = false;
        return std::exchange(next.answer, std::nullopt);
    }
    QFileDialog *dialog = fileDialog();
    const int result = dialog->exec();
    // A completion list still open under a typed name would outlive the
    // dialog and swallow the operator's next click in the window.
    for (QCompleter *completer : dialog->findChildren<QCompleter *>())
        if (completer->popup()->isVisible())
            completer->popup()->hide();
    if (result != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    return files.constFirst();
}

} // namespace zarneko
