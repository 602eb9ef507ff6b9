// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "game/game_state.h"

#include <QRandomGenerator>

namespace zarneko {

// Draws a number not yet called, each of them equally likely. People bet on
// this draw, so it comes from the system's secure source, never from the
// card series. Throws InputError when all 90 are called.
int drawUncalled(const CalledNumbers &called, QRandomGenerator &source = *QRandomGenerator::system());

} // namespace zarneko
