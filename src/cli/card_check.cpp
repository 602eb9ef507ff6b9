// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "cli/card_check.h"

#include "cli/card_text.h"
#include "game/game_state.h"

#include <QStringList>

#include <algorithm>

namespace zarneko {

namespace {

bool holds(const CardRow &row, int number)
{
    return std::find(row.begin(), row.end(), number) != row.end();
}

} // namespace

// Each claimed number is sought in all three rows; a number claimed twice and absent appears
// twice, and an empty claim gives an empty result.
std::vector<int> numbersNotOnCard(const Card &card, const std::vector<int> &claimed)
{
    std::vector<int> missing;
    for (int number : claimed) {
        if (!holds(card.rowA, number) && !holds(card.rowB, number) && !holds(card.rowC, number))
            missing.push_back(number);
    }
    return missing;
}

std::array<std::vector<int>, 3> uncalledNumbersByRow(const Card &card, const std::vector<int> &called)
{
    std::array<std::vector<int>, 3> uncalled;
    const auto rows = cardRows(card);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // A linear search of `called` for every number on the card, so `called` need not be
        // sorted.
        for (int number : rows[r]) {
            if (std::find(called.begin(), called.end(), number) == called.end())
                uncalled[r].push_back(number);
        }
    }
    return uncalled;
}

std::vector<int> completeRows(const Card &card, const std::vector<int> &numbers)
{
    std::vector<int> complete;
    const auto uncalled = uncalledNumbersByRow(card, numbers);
    for (std::size_t r = 0; r < uncalled.size(); ++r) {
        // A row with no uncalled numbers is complete; r + 1 makes the top row 1, so a fully called
        // second row alone gives {2}.
        if (uncalled[r].empty())
            complete.push_back(int(r) + 1);
    }
    return complete;
}

QString rowList(const std::vector<int> &rows)
{
    QStringList ordinals;
    for (int row : rows)
        ordinals << QStringLiteral("%1.").arg(row);
    // Expects at least one row, since takeLast needs a last element. For {1, 3} the list is "1."
    // and "3.", the last is taken off, and the result is "1. ve 3. sıra".
    const QString last = ordinals.takeLast();
    return (ordinals.isEmpty() ? last : ordinals.join(QStringLiteral(", ")) + QStringLiteral(" ve ") + last)
        + QStringLiteral(" sıra");
}

QString prizeOfCompleteRows(int completeRows)
{
    // Counts above three are clamped to three before the cast to Stage; zero or fewer give an
    // empty string.
    return completeRows < 1 ? QString() : stageName(Stage(std::min(completeRows, 3)));
}

QString numberList(const std::vector<int> &numbers)
{
    QStringList texts;
    for (int number : numbers)
        texts << QString::number(number);
    // An empty list of numbers joins to an empty string.
    return texts.join(QStringLiteral(", "));
}

} // namespace zarneko
