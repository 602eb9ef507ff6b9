// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QStringList>

namespace zarneko {

// The commands that make card sheets. They draw pages, so they need a
// graphical application object (on Qt's headless platform: no display);
// otherwise like the commands in commands.h.
int runPdf(const QStringList &arguments);
int runPrint(const QStringList &arguments);

} // namespace zarneko
