// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "shell/error_box.h"

#include "base/failure_text.h"
#include "shell/application_title.h"

#include <QApplication>
#include <QMessageBox>

namespace zarneko {

namespace {

ErrorBox::Presenter &presenter()
{
    static ErrorBox::Presenter current;
    return current;
}

QString &fixedCaption()
{
    static QString current;
    return current;
}

} // namespace

void ErrorBox::show(const QString &message)
{
    // Not Qt's application display name: Qt would append that to the main
    // window's caption.
    const QString caption
        = fixedCaption().isEmpty() ? applicationTitle(QCoreApplication::applicationFilePath()) : fixedCaption();
    if (presenter()) {
        presenter()(caption, failureText(message));
        return;
    }
    QMessageBox box(
        QMessageBox::Critical, caption, failureText(message), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void ErrorBox::setPresenter(Presenter newPresenter)
{
    presenter() = std::move(newPresenter);
}

void ErrorBox::setCaption(const QString &caption)
{
    fixedCaption() = caption;
}

} // namespace zarneko
