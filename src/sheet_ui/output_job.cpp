// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet_ui/output_job.h"

#include "base/command_edge.h"

#include <QThread>

namespace zarneko {

namespace {

// A single hook is shared by every job; the function-local static is built on first use.
std::function<void(int)> &hook()
{
    static std::function<void(int)> current;
    return current;
}

} // namespace

void OutputJob::Progress::setDone(int done)
{
    // One report on its way at a time: the window takes the latest figure
    // when it comes, however many pages passed meanwhile.
    m_job.m_done.store(done);
    // exchange returns the flag's former value, so a report already queued stops a second one. The
    // queued call reads m_done when it runs and so shows the latest figure.
    if (m_job.m_progressPosted.exchange(true))
        return;
    QMetaObject::invokeMethod(
        &m_job,
        [job = &m_job] {
            // The flag is cleared before m_done is read: a setDone that lands after the read
            // queues a fresh report instead of being lost.
            job->m_progressPosted.store(false);
            emit job->progressChanged(job->m_done.load());
        },
        Qt::QueuedConnection);
}

OutputJob::OutputJob(int steps, Work work, QObject *parent)
    : QObject(parent)
    , m_steps(steps)
    , m_work(std::move(work))
{ }

OutputJob::~OutputJob()
{
    // This returns promptly only if the work polls cancelled().
    m_cancelled.store(true);
    if (m_thread)
        m_thread->wait();
}

void OutputJob::start()
{
    m_thread.reset(QThread::create([this] {
        Progress progress(*this);
        try {
            m_completed = m_work(progress);
        } catch (...) {
            m_failure = std::current_exception();
        }
    }));
    // finished comes from the worker thread; the job lives on the window's thread, so end runs
    // there once the worker has ended.
    connect(m_thread.get(), &QThread::finished, this, &OutputJob::end);
    m_thread->start();
}

bool OutputJob::isRunning() const
{
    return m_thread && !m_thread->isFinished();
}

void OutputJob::cancel()
{
    m_cancelled.store(true);
}

void OutputJob::end()
{
    // A failure outranks completion. Work that returns false is reported as cancelled even if
    // cancel() was never called.
    if (m_failure)
        emit failed(messageOf(m_failure));
    else if (m_completed)
        emit succeeded();
    else
        emit cancelled();
    emit finished();
}

void OutputJob::setPageHook(std::function<void(int)> newHook)
{
    hook() = std::move(newHook);
}

void OutputJob::pageHook(int page)
{
    if (hook())
        hook()(page);
}

} // namespace zarneko
