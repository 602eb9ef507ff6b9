// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "game/game_state.h"

#include <QString>

namespace zarneko {

// A number of the bag, 1 to 90, in Turkish words as the caller says it:
// "kırk beş".
QString spokenNumber(int number);

// What is said for a call: the number, then each stage it brought
// ("kırk beş. Tombala!").
QString spokenCall(int number, const std::vector<Announcement> &announcements);

} // namespace zarneko
