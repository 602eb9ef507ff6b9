// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QIcon>
#include <QString>

namespace zarneko {

// Qt's own Turkish texts for its standard dialogs (file dialog, printer
// dialogs, message-box buttons), from the translations Qt is installed with,
// and Turkish as the language of dates, numbers and file kinds.
// The program's own texts are written as they are shown, English ones
// included, and pass through no translation. Returns false when Qt's Turkish
// file is missing: the standard dialogs then stay in English.
bool installQtTranslations();

// The program's icon at every size it is drawn in, built into the program so
// that it shows the same from the build folder as installed.
QIcon programIcon(const QString &iconName);

// Ties a window program to its desktop entry before its first window: Qt's
// Turkish texts, the icon of every window and the entry's name, which also
// names the icon.
void setUpDesktopProgram(const QString &desktopId);

} // namespace zarneko
