// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "picture/picture.h"

#include <QByteArray>

namespace zarneko {

// Reads an enhanced metafile or a placeable Windows metafile, chosen by the
// bytes themselves. The whole record chain is checked before anything is
// drawn. Throws ProgramError("Metafile is not valid") on anything else.
Picture readMetafile(const QByteArray &data);

} // namespace zarneko
