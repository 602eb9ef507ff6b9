// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <functional>

class QWidget;

namespace zarneko {

// Runs `then` once, as soon as the window's first paint has been handed to
// the display: work that the first look at the window does not need waits
// until then, off the way to it. Calls made for one window run in the order
// they were asked for; asked once the window is painted, at its next paint.
void whenFirstPainted(QWidget *window, std::function<void()> then);

// Set, this environment variable makes a window program end as soon as its
// main window has been painted for the first time, so that its start-up can
// be timed from outside: from the process's start to the first paint.
inline constexpr char kEndAfterFirstPaint[] = "ZARNEKO_END_AFTER_FIRST_PAINT";

// When the environment asks for it, writes "painted" on a line of standard
// output and ends the process with status 0 once the window's first paint
// has reached the display. Otherwise does nothing.
void endAfterFirstPaintWhenAsked(QWidget *window);

} // namespace zarneko
