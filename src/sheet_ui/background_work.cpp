// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet_ui/background_work.h"

#include "sheet_ui/busy_cursor.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <exception>
#include <thread>

namespace zarneko {

namespace {

// How often the progress window is brought up to date and the work's end
// looked for: well within the fifth of a second in which Cancel is heard.
constexpr int kLookMs = 20;

std::function<void(int)> &hook()
{
    static std::function<void(int)> current;
    return current;
}

} // namespace

void BackgroundWork::run(const Work &work, QProgressDialog *progress)
{
    Control control;
    std::atomic<bool> finished {false};
    std::exception_ptr failure;
    const BusyCursor busy;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            work(control);
        } catch (...) {
            failure = std::current_exception();
        }
        finished.store(true);
        // Wakes the loop at once rather than at the next look.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });

    QMetaObject::Connection cancelled;
    if (progress)
        cancelled = QObject::connect(progress, &QProgressDialog::canceled, [&control] { control.cancel(); });
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (progress) {
            if (progress->wasCanceled())
                control.cancel();
            progress->setValue(control.done());
        }
        if (finished.load())
            loop.quit();
    });
    look.start(kLookMs);
    if (!finished.load())
        loop.exec();
    // The loop ends before the work only when the program is closing: stop
    // the work and wait for it.
    if (!finished.load())
        control.cancel();
    worker.join();
    look.stop();
    QObject::disconnect(cancelled);
    if (failure)
        std::rethrow_exception(failure);
}

void BackgroundWork::setPageHook(std::function<void(int)> newHook)
{
    hook() = std::move(newHook);
}

void BackgroundWork::pageHook(int page)
{
    if (hook())
        hook()(page);
}

} // namespace zarneko
