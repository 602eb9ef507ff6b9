// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "picture/picture.h"

namespace zarneko {

// The card picture every frame shows from start-up: the 520 x 229 bitmap
// built into the program. Every call returns the same shared picture, so a
// page embeds it once.
Picture cardArtwork();

} // namespace zarneko
