// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

class QWidget;

namespace zarneko {

// Set, this environment variable makes a window program end as soon as its
// main window has been painted for the first time, so that its start-up can
// be timed from outside: from the process's start to the first paint.
inline constexpr char kEndAfterFirstPaint[] = "ZARNEKO_END_AFTER_FIRST_PAINT";

// When the environment asks for it, ends the process with status 0 once the
// window's first paint has reached the display. Otherwise does nothing.
void endAfterFirstPaintWhenAsked(QWidget *window);

} // namespace zarneko
