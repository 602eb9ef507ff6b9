// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/two_threads.h"

#include <exception>
#include <system_error>
#include <thread>

namespace zarneko {

void runOnTwoThreads(const std::function<void(int)> &work)
{
    // Written only by the second thread and read here only after join(), which orders that write
    // before the read.
    std::exception_ptr failed;
    std::thread second;
    try {
        second = std::thread([&] {
            try {
                work(1);
            } catch (...) {
                failed = std::current_exception();
            }
        });
    } catch (const std::system_error &) {
        // If no thread can be started, work(1) runs here first, and a failure of it leaves this
        // function before work(0) starts.
        work(1); // no thread to be had
    }
    try {
        work(0);
    } catch (...) {
        // Joining before rethrowing is required: a std::thread destroyed while still joinable
        // calls std::terminate, and the lambda refers to this frame's locals.
        if (second.joinable())
            second.join();
        throw;
    }
    if (second.joinable())
        second.join();
    if (failed)
        std::rethrow_exception(failed);
}

} // namespace zarneko
