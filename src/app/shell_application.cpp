// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "shell_application.h"

#include "error_box.h"

#include <QScopeGuard>
#include <QSettings>
#include <QWidget>

#include <exception>

namespace zarneko {

ShellApplication::ShellApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Qt's file dialog keeps its history in the user's settings; this program
    // writes nothing, so user settings lead to a place that cannot exist.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

bool ShellApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &failure) {
        reportLater(QString::fromUtf8(failure.what()));
    }
    return true; // the event reached its handler, which failed
}

void ShellApplication::reportLater(const QString &message)
{
    // The box opens once the failed event is over. While one is waiting or
    // open, further failures are dropped: a failure that repeats with every
    // event (a paint, a timer) must not bury the operator in boxes.
    if (m_reportPending)
        return;
    m_reportPending = true;
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            const auto done = qScopeGuard([this] { m_reportPending = false; });
            ErrorBox::show(message);
        },
        Qt::QueuedConnection);
}

int runProgram(const WindowFactory &createMainWindow)
{
    try {
        const std::unique_ptr<QWidget> window = createMainWindow();
        window->show();
        QApplication::exec();
    } catch (const std::exception &failure) {
        ErrorBox::show(QString::fromUtf8(failure.what()));
    }
    return 0;
}

} // namespace zarneko
