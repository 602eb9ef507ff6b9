// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <atomic>
#include <functional>

class QProgressDialog;

namespace zarneko {

// Long output work (composing pages into a PDF file or a print job, waiting
// for the printing service) runs on a worker thread while this thread keeps
// handling the windows' events: the windows stay responsive, the busy cursor
// shows, and "Cancel" is heard at once.
class BackgroundWork
{
public:
    // The worker's side: how far it has come, and whether it is to stop.
    class Control
    {
    public:
        void setDone(int done) { m_done.store(done, std::memory_order_relaxed); }
        int done() const { return m_done.load(std::memory_order_relaxed); }
        void cancel() { m_cancelled.store(true); }
        bool cancelled() const { return m_cancelled.load(); }

    private:
        std::atomic<int> m_done {0};
        std::atomic<bool> m_cancelled {false};
    };
    using Work = std::function<void(Control &)>;

    // Runs the work and returns when it is over. The progress window, when
    // given, shows how far it has come and its "Cancel" asks the work to
    // stop. A failure of the work is raised again here, on this thread.
    // Should the program end meanwhile, the work is asked to stop and waited for.
    static void run(const Work &work, QProgressDialog *progress = nullptr);

    // Test seam: called on the worker thread after every page of an output.
    static void setPageHook(std::function<void(int page)> hook);
    static void pageHook(int page);
};

} // namespace zarneko
