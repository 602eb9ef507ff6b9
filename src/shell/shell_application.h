// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QApplication>

#include <deque>
#include <functional>
#include <memory>

namespace zarneko {

// The application object. Every failure of a command, caught at the
// command's edge, is shown here in the error box, one after another, after
// which the loop goes on; a failure that escapes an event handler all the
// same is caught here as a last net. It keeps no settings: nothing of a run
// is written anywhere.
class ShellApplication : public QApplication
{
    Q_OBJECT
public:
    ShellApplication(int &argc, char **argv);
    ~ShellApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // While boxes wait, at most this many more failures wait with them; the
    // rest are counted and one last box says how many there were.
    static constexpr int kMostWaiting = 5;

private:
    void reportLater(const QString &message);
    void showNextLater();
    void showNext();

    std::deque<QString> m_waiting;
    int m_uncounted = 0; // failures beyond those waiting
    bool m_showing = false;
    bool m_scheduled = false;
};

using WindowFactory = std::function<std::unique_ptr<QWidget>()>;

// Creates and shows the main window and runs the loop until it is closed. A
// failure while starting shows the error box instead. Always returns 0.
int runProgram(const WindowFactory &createMainWindow);

} // namespace zarneko
