// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace zarneko {

// Calling by itself at a pace: while it runs, a call is due every so many
// seconds, counted from the last call whoever made it. The window makes the
// call and pauses it where the room must wait.
class AutoCaller : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFastest = 3; // seconds between calls
    static constexpr int kSlowest = 60;
    static constexpr int kUsual = 8;

    explicit AutoCaller(QObject *parent = nullptr);

    // The pace typed by the organiser, in whole seconds, spaces around it
    // allowed. Throws InputError for anything but a number from 3 to 60.
    static int paceFromText(const QString &text);

    int pace() const { return m_pace; }
    void setPace(int seconds);
    bool running() const { return m_timer.isActive(); }

    void start();
    void pause();
    // A call was made: the next one is due a whole pace from now.
    void restartCount();

public slots:
    // The pace has passed: a call is due. The timer's own signal, public so
    // that tests need not wait for it.
    void tick();

signals:
    void due();
    void runningChanged(bool running);

private:
    QTimer m_timer;
    int m_pace = kUsual;
};

} // namespace zarneko
