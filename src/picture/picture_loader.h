// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "picture/picture.h"

#include <QString>

namespace zarneko {

// Loads a picture file, choosing its kind by the extension of the name's last
// component (bmp, ico, emf, wmf, any case). A name without an extension gives
// the empty picture without opening anything. Every failure is a
// ProgramError with the operator's message for it.
Picture loadPicture(const QString &fileName);

} // namespace zarneko
