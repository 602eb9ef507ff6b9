// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <functional>

namespace zarneko {

// Runs work(0) on this thread and work(1) on a second one, and returns once
// both have ended; a failure of either is thrown here, the first one's when
// both fail. Without a second thread to be had, both run here, one after the
// other.
void runOnTwoThreads(const std::function<void(int)> &work);

} // namespace zarneko
