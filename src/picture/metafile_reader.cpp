// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "metafile_reader.h"

#include "program_error.h"

namespace zarneko {

Picture readMetafile(const QByteArray &data)
{
    Q_UNUSED(data);
    throw ProgramError("Metafile is not valid");
}

} // namespace zarneko
