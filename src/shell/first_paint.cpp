// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "shell/first_paint.h"

#include <QCursor>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace zarneko {

namespace {

class FirstPaintWatch : public QObject
{
public:
    explicit FirstPaintWatch(QWidget *window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

    void add(std::function<void()> then) { m_waiting.push_back(std::move(then)); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The children are painted and the window handed to the display
            // in the same pass, before a queued call runs.
            QTimer::singleShot(0, this, [this] {
                for (const auto &then : m_waiting)
                    then();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::vector<std::function<void()>> m_waiting;
};

} // namespace

void whenFirstPainted(QWidget *window, std::function<void()> then)
{
    FirstPaintWatch *watch = nullptr;
    for (QObject *child : window->children())
        if ((watch = dynamic_cast<FirstPaintWatch *>(child)))
            break;
    if (!watch)
        watch = new FirstPaintWatch(window);
    watch->add(std::move(then));
}

void endAfterFirstPaintWhenAsked(QWidget *window)
{
    if (!qEnvironmentVariableIsSet(kEndAfterFirstPaint))
        return;
    whenFirstPainted(window, [] {
        // Asking where the pointer is waits for the display's answer, which
        // comes after everything sent before it was drawn.
        QCursor::pos();
        // The line tells a timer outside the moment the window appeared.
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
        // What is timed is the way to the first paint: the ending and its
        // clearing up are left out.
        std::_Exit(0);
    });
}

} // namespace zarneko
