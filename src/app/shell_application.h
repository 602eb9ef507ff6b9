// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QApplication>

#include <functional>
#include <memory>

namespace zarneko {

// The application object. Every failure that escapes an event handler ends
// here and is shown in the error box, after which the loop goes on. It keeps
// no settings: nothing of a run is written anywhere.
class ShellApplication : public QApplication
{
    Q_OBJECT
public:
    ShellApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void reportLater(const QString &message);

    bool m_reportPending = false;
};

using WindowFactory = std::function<std::unique_ptr<QWidget>()>;

// Creates and shows the main window and runs the loop until it is closed. A
// failure while starting shows the error box instead. Always returns 0.
int runProgram(const WindowFactory &createMainWindow);

} // namespace zarneko
