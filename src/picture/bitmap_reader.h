// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QByteArrayView>
#include <QImage>

namespace zarneko {

// Decodes a Windows bitmap file: a file header, then a core, info, V2, V3, V4
// or V5 header with its masks and colour table, then the pixels at the
// header's offset. Throws DecodeError.
QImage readBitmapFile(QByteArrayView data);

} // namespace zarneko
