// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"

#include <QString>

#include <array>

namespace zarneko {

// "Kart 6 (setin 2. kartı)": the card's number and its slot in its set.
QString cardHeading(const Card &card);

// The card as it is printed: three rows of nine columns, each number in the
// column of its tens (1-9 first, 80-90 last), the other cells empty, drawn
// with box lines. Ends with a line break.
QString cardGrid(const Card &card);

// The three rows of the card as the player reads them, left to right.
std::array<CardRow, 3> cardRows(const Card &card);

} // namespace zarneko
