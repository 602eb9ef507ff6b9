// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QStringView>

namespace zarneko {

// Text on standard output and standard error, always as UTF-8.
void printOut(QStringView text);
void printError(QStringView text);

// Whether standard error is a terminal: progress is shown only there.
bool errorIsTerminal();

} // namespace zarneko
