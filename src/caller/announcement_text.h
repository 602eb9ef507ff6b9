// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "game/game_state.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <span>

namespace zarneko {

// How the room, the organiser's window and the players' page word the game,
// so that all of them say the same.

// The cards of a list of winners as the room hears them: "Kart 17, 240, 3051
// ve 12 kart daha", at most `named` of them by number.
QString namedCards(std::span<const Winner> winners, int named);

// The stage an announcement calls out, as a cry: "Çinko!", "İkinci çinko!",
// "Tombala!", "Bir tombala daha!".
QString shoutOf(const Announcement &announcement);

// The lines of the announcement banner for what the last call brought, the
// highest stage first: "TOMBALA! Kart 17, 240 · 45. sayıda". None when the
// call brought nothing to announce, or there is no game.
QStringList announcementLines(const GameState *game);

// How far the game is: "12 sayı çekildi, 78 kaldı".
QString callCountText(const GameState *game);

// A stage as a title: "Çinko", "İkinci çinko", "Tombala".
QString stageTitle(Stage stage);

// A stage and how many cards reached it: "Çinko: 3 kart", "Tombala: 1.250 kart".
QString winnersTitle(Stage stage, std::size_t count);

// The stages a card reached and at which call, from GameState::stageCalls:
// "çinko 12. sayıda, ikinci çinko 30. sayıda"; empty when it reached none.
QString stagesReachedText(const std::array<int, kStages.size()> &stageCalls);

} // namespace zarneko
