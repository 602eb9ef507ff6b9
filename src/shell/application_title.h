// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QString>

namespace zarneko {

// The application's title, taken from its executable: the file name without
// folder and extension, its first letter a capital, the rest lower case
// ("/usr/bin/zarneko" gives "Zarneko"). It captions every error box.
QString applicationTitle(const QString &executablePath);

} // namespace zarneko
