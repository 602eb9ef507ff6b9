// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QIcon>
#include <QString>

namespace zarneko {

// An icon built into the program as decoded pictures, one folder per size
// like an icon theme's: <folder>/<n>x<n>/<path>, each file the width and the
// height, then the premultiplied pixels (tools/argb_file.h). Starting a
// program then only copies pixels. Null when no size holds the file.
QIcon builtInIcon(const QString &folder, const QString &path);

} // namespace zarneko
