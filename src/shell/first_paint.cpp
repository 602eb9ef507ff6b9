// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "shell/first_paint.h"

#include <QCursor>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace zarneko {

namespace {

class FirstPaintWatch : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // The children are painted and the window handed to the display
            // in the same pass, before a queued call runs.
            QTimer::singleShot(0, this, [] {
                // Asking where the pointer is waits for the display's answer,
                // which comes after everything sent before it was drawn.
                QCursor::pos();
                // What is timed is the way to the first paint: the ending
                // and its clearing up are left out.
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace

void endAfterFirstPaintWhenAsked(QWidget *window)
{
    if (qEnvironmentVariableIsSet(kEndAfterFirstPaint))
        window->installEventFilter(new FirstPaintWatch(window));
}

} // namespace zarneko
