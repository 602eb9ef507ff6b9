// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "picture_loader.h"

#include "program_error.h"

namespace zarneko {

Picture loadPicture(const QString &fileName)
{
    // Placeholder until the readers land.
    if (fileName.isEmpty())
        return Picture();
    throw ProgramError("Unknown picture file extension (.)");
}

} // namespace zarneko
