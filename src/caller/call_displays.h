// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

class QLabel;

namespace zarneko {

class AnnouncementBanner;
class CallHistory;
class FittedText;
class GameState;
class NumberBoard;

// What the organiser's window and the audience's both show of the game: the
// board, the last number, the count of calls, the calls in order and the
// announcement of what the last call brought. Each window lays them out its
// own way; both show them alike.
struct CallDisplays
{
    NumberBoard *board = nullptr;
    FittedText *lastNumber = nullptr;
    QLabel *callCount = nullptr;
    CallHistory *history = nullptr;
    AnnouncementBanner *banner = nullptr;

    // After every change of the game (null: no game).
    void show(const GameState *game) const;
};

} // namespace zarneko
