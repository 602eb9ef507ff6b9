// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "game/game_state.h"

#include <QString>

#include <array>
#include <cstddef>

namespace zarneko {

// How the caller's windows and the players' page word the game, so both say
// the same.

// A stage as a title: "Çinko", "İkinci çinko", "Tombala".
QString stageTitle(Stage stage);

// A stage and how many cards reached it: "Çinko: 3 kart", "Tombala: 1.250 kart".
QString winnersTitle(Stage stage, std::size_t count);

// "Henüz sayı çekilmedi", "12 sayı çekildi, 78 kaldı".
QString callCountText(std::size_t calls);

// The stages a card reached and at which call, from GameState::stageCalls:
// "çinko 12. sayıda, ikinci çinko 30. sayıda"; empty when it reached none.
QString stagesReachedText(const std::array<int, kStages.size()> &stageCalls);

} // namespace zarneko
