// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/caller_dialogs.h"

#include <QMessageBox>
#include <QPushButton>

namespace zarneko {

CallerDialogs CallerDialogs::messageBoxes()
{
    return {
        [](QWidget *parent, const QString &question, bool yesByDefault) {
            // The box is built with no standard buttons, takes its caption from the parent's
            // title, and is modal through exec. The parent must not be null, since its title and
            // font are read here.
            QMessageBox box(QMessageBox::Question, parent->windowTitle(), question, QMessageBox::NoButton, parent);
            box.setFont(parent->font()); // as large as the window's own text
            QPushButton *yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
            QPushButton *no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
            // Enter presses the default button, so yesByDefault decides what Enter answers.
            box.setDefaultButton(yesByDefault ? yes : no);
            box.exec();
            // Only the yes button answers true. The no button, or any other way of closing the
            // box, answers false.
            return box.clickedButton() == yes;
        },
        [](QWidget *parent, const QString &notice) {
            QMessageBox box(QMessageBox::Warning, parent->windowTitle(), notice, QMessageBox::NoButton, parent);
            box.setFont(parent->font());
            box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
            box.exec();
        },
    };
}

} // namespace zarneko
