// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/call_displays.h"

#include "caller/announcement_banner.h"
#include "caller/announcement_text.h"
#include "caller/call_history.h"
#include "caller/fitted_text.h"
#include "caller/number_board.h"
#include "game/game_state.h"

#include <QLabel>

namespace zarneko {

void CallDisplays::show(const GameState *game) const
{
    // With no game, every display is shown as for a game with no calls: an empty board, an empty
    // history and no last number.
    const std::vector<int> noCalls;
    const std::vector<int> &calls = game ? game->calls() : noCalls;
    // Zero means there is no last call, so lastNumber gets empty text rather than "0".
    const int last = calls.empty() ? 0 : calls.back();
    board->setCalls(game ? game->called() : CalledNumbers(), last);
    lastNumber->setText(last ? QString::number(last) : QString());
    callCount->setText(callCountText(game));
    history->setCalls(calls);
    banner->setLines(announcementLines(game));
}

} // namespace zarneko
