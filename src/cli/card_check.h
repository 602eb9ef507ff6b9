// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"

#include <QString>

#include <array>
#include <vector>

namespace zarneko {

// The claimed numbers that are not on the card, in the order claimed.
std::vector<int> numbersNotOnCard(const Card &card, const std::vector<int> &claimed);

// For each row of the card, top first, its numbers not called yet.
std::array<std::vector<int>, 3> uncalledNumbersByRow(const Card &card, const std::vector<int> &called);

// The rows of the card, 1 for the top one, whose five numbers are all among
// `numbers`, in order.
std::vector<int> completeRows(const Card &card, const std::vector<int> &numbers);

// "1. sıra", "1. ve 3. sıra", "1., 2. ve 3. sıra"
QString rowList(const std::vector<int> &rows);

// What complete rows win: "çinko" for one, "ikinci çinko" for two, "tombala"
// for all three; empty for none.
QString prizeOfCompleteRows(int completeRows);

// "7, 33, 90"
QString numberList(const std::vector<int> &numbers);

} // namespace zarneko
