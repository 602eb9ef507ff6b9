// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QIcon>
#include <QString>

namespace zarneko {

// The program's icon at every size it is drawn in, built into the program so
// that it shows the same from the build folder as installed.
QIcon programIcon(const QString &iconName);

// Ties a window program to its desktop entry before its first window: Qt's
// Turkish texts and the entry's name, which also names the icon.
void setUpDesktopProgram(const QString &desktopId);

// Gives every window the icon the desktop entry names. Made of eight sizes,
// it is handed to the display only once the main window is first painted
// (runProgram), which it would otherwise delay by some milliseconds.
void setProgramIcon();

} // namespace zarneko
