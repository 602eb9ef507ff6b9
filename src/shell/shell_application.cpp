// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "shell/shell_application.h"

#include "base/command_edge.h"
#include "shell/desktop_program.h"
#include "shell/error_box.h"
#include "shell/first_paint.h"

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
    setFailureReporter([this](const QString &message) { reportLater(message); });
}

ShellApplication::~ShellApplication()
{
    setFailureReporter({});
}

// The last net: commands catch their own failures at their edge; what still
// escapes an event handler is shown the same way.
bool ShellApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportLater(messageOf(std::current_exception()));
    }
    return true; // the event reached its handler, which failed
}

void ShellApplication::reportLater(const QString &message)
{
    // Every failure is shown, one box after another, once the failed event
    // is over. A failure that repeats with every event (a paint, a timer)
    // must not bury the operator in boxes: beyond a few waiting, they are
    // counted instead.
    if (int(m_waiting.size()) < kMostWaiting)
        m_waiting.push_back(message);
    else
        ++m_uncounted;
    showNextLater();
}

void ShellApplication::showNextLater()
{
    if (m_showing || m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &ShellApplication::showNext, Qt::QueuedConnection);
}

void ShellApplication::showNext()
{
    m_scheduled = false;
    QString message;
    if (!m_waiting.empty()) {
        message = m_waiting.front();
        m_waiting.pop_front();
    } else if (m_uncounted > 0) {
        message = QStringLiteral("Bunlardan sonra %1 hata daha oldu").arg(m_uncounted);
        m_uncounted = 0;
    } else {
        return;
    }
    {
        m_showing = true;
        const auto shown = qScopeGuard([this] { m_showing = false; });
        ErrorBox::show(message);
    }
    if (!m_waiting.empty() || m_uncounted > 0)
        showNextLater();
}

int runProgram(const WindowFactory &createMainWindow)
{
    try {
        const std::unique_ptr<QWidget> window = createMainWindow();
        endAfterFirstPaintWhenAsked(window.get());
        whenFirstPainted(window.get(), setProgramIcon);
        window->show();
        QApplication::exec();
    } catch (...) {
        setProgramIcon();
        ErrorBox::show(messageOf(std::current_exception()));
    }
    return 0;
}

} // namespace zarneko
