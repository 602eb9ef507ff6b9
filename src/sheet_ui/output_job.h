// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

class QThread;

namespace zarneko {

// One piece of output work that outlasts a click: printing, saving, asking
// the printing service for its printers. The work runs on a worker thread
// while the windows go on; the job reports on the window's thread by
// signals. It owns what its work reads, so the windows may show other pages
// or close meanwhile. The commands that would conflict with it are disabled
// while it runs, by whoever started it.
class OutputJob : public QObject
{
    Q_OBJECT
public:
    // The worker's side: how far it has come, and whether it is to stop.
    class Progress
    {
    public:
        explicit Progress(OutputJob &job)
            : m_job(job)
        { }
        void setDone(int done);
        bool cancelled() const { return m_job.m_cancelled.load(); }

    private:
        OutputJob &m_job;
    };
    // Returns false when it stopped because it was cancelled; throws on
    // failure. What it reads it holds itself (pages by shared pointer), so
    // the job owns it.
    using Work = std::function<bool(Progress &)>;

    // `steps` is the number of steps the progress counts to (pages).
    OutputJob(int steps, Work work, QObject *parent = nullptr);
    // Asks the work to stop and waits for it: the work never outlives what
    // it reads.
    ~OutputJob() override;

    void start();
    // Asks the work to stop; it ends with cancelled() unless it had finished.
    void cancel();
    bool isRunning() const;
    int steps() const { return m_steps; }

    // Test seam: called on the worker thread after every page of an output.
    static void setPageHook(std::function<void(int page)> hook);
    static void pageHook(int page);

signals:
    void progressChanged(int done);
    // Exactly one of these three ends every job, then finished().
    void succeeded();
    void failed(const QString &message);
    void cancelled();
    void finished();

private:
    void end();

    int m_steps;
    Work m_work;
    std::atomic<bool> m_cancelled {false};
    std::atomic<int> m_done {0};
    std::atomic<bool> m_progressPosted {false};
    bool m_completed = false; // written by the worker before it ends
    std::exception_ptr m_failure; // the same
    // A thread of the job's own: the printing service's client keeps
    // settings per thread (its server among them), read when first used.
    std::unique_ptr<QThread> m_thread;
};

} // namespace zarneko
