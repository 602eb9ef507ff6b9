// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"
#include "game/game_numbers.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zarneko {

class CardsInPlay;

inline constexpr int kRowsPerCard = 3;
inline constexpr int kNumbersPerRow = 5;

// The cards in play seen from the numbers: for each number 1-90 the card rows
// that hold it, and for each row how many of its numbers are called. A call
// touches only the rows that hold its number (one row in eighteen), not every
// card. Flat arrays, row r of the card at index c in play being c * 3 + r:
// 64 bytes a card, 60 of them row references.
class WinnerIndex
{
public:
    // Draws every card in play: from the fixed series, or made again from
    // its run.
    explicit WinnerIndex(const CardsInPlay &cards);

    // Marks a number 1-90 called that is not yet, and tells `reached` of
    // each card that completes a row with it, in order of the cards in play:
    // reached(cardIndex, completeRows), 1 for the first row, 2 for two rows,
    // 3 for the full card. A card has each number once, so it gains one row
    // at most.
    template <typename Reached> void call(int number, Reached &&reached)
    {
        for (const std::uint32_t row : rowsHolding(number)) {
            if (++m_calledInRow[row] == kNumbersPerRow) {
                const std::uint32_t card = row / kRowsPerCard;
                reached(std::int32_t(card), int(++m_completeRows[card]));
            }
        }
    }
    // Takes back the last call of `number`: exactly the reverse of call().
    void uncall(int number);

    int completeRows(std::int32_t cardIndex) const { return m_completeRows[std::size_t(cardIndex)]; }
    // The card's three rows, read back from the index; `number` is only
    // copied into the card.
    Card card(std::int32_t cardIndex, CardNumber number) const;

    friend bool operator==(const WinnerIndex &, const WinnerIndex &) = default;

private:
    std::span<const std::uint32_t> rowsHolding(int number) const
    {
        return {m_rows.data() + m_start[std::size_t(number - 1)], m_rows.data() + m_start[std::size_t(number)]};
    }

    // The rows holding number n are m_rows[m_start[n - 1]] to m_rows[m_start[n] - 1],
    // in ascending order.
    std::array<std::uint32_t, kHighestNumber + 1> m_start {};
    std::vector<std::uint32_t> m_rows;
    std::vector<std::uint8_t> m_calledInRow;
    std::vector<std::uint8_t> m_completeRows;
};

} // namespace zarneko
