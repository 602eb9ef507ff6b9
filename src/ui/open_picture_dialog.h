// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QObject>
#include <QStringList>

#include <optional>

class QFileDialog;
class QWidget;

namespace zarneko {

class PicturePreview;

// The open-picture dialog: picture files by kind, "All" chosen first, and a
// preview pane beside the file list. The file dialog itself is made on first
// use, so start-up does not pay for it; it then keeps its folder and file.
class OpenPictureDialog : public QObject
{
    Q_OBJECT
public:
    explicit OpenPictureDialog(QWidget *window);

    static const QStringList &nameFilters();

    // Runs the dialog modally: the confirmed file name, or nothing when the
    // operator cancels.
    std::optional<QString> execute();

    // Test seam: the next execute() gives this answer (nullopt: cancelled)
    // without showing anything.
    static void setNextAnswer(std::optional<QString> answer);

    QFileDialog *fileDialog();
    PicturePreview *preview();

private:
    QWidget *m_window;
    QFileDialog *m_dialog = nullptr;
    PicturePreview *m_preview = nullptr;
};

} // namespace zarneko
