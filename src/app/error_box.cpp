// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "error_box.h"

#include "application_title.h"

#include <QApplication>
#include <QMessageBox>

namespace zarneko {

namespace {

// Function-local statics are made on first use and shared by show, setPresenter and setCaption;
// the presenter stays empty until setPresenter gives it a function.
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

// Adds a full stop only when the last character's code is above '.': "Bellek yetmedi" gets one,
// "Hata!" does not, since '!' is below '.'; an empty message comes back unchanged.
QString ErrorBox::text(const QString &message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void ErrorBox::show(const QString &message)
{
    // Not Qt's application display name: Qt would append that to the main
    // window's caption.
    const QString caption
        = fixedCaption().isEmpty() ? applicationTitle(QCoreApplication::applicationFilePath()) : fixedCaption();
    // A set presenter takes the caption and the finished text in place of the modal box.
    if (presenter()) {
        presenter()(caption, text(message));
        return;
    }
    // Parented on the active window, if any; exec blocks until Ok is pressed.
    QMessageBox box(QMessageBox::Critical, caption, text(message), QMessageBox::Ok, QApplication::activeWindow());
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
