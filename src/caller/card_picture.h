// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"
#include "game/game_state.h"

#include <QImage>

namespace zarneko {

// A card as it is printed, for checking a claim: the sheet composed with the
// card in slot 1 over the card picture, cut to that card's frame, with every
// called number ringed where its label prints. About `width` pixels wide.
QImage cardPicture(const Card &card, const CalledNumbers &called, int width);

// The same frame with no numbers printed: the card picture and its border,
// under the numbers the players' page writes over it.
QImage blankCardPicture(int width);

} // namespace zarneko
