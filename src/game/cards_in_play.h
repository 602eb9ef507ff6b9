// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zarneko {

inline constexpr std::int32_t kMostCardsInPlay = 1'000'000;

// A run of consecutive card numbers, both ends included.
struct CardRange
{
    CardNumber first = 1;
    CardNumber last = 1;

    std::int64_t count() const { return last - first + 1; }
    friend bool operator==(const CardRange &, const CardRange &) = default;
};

// The cards handed out for a game, as ranges of card numbers of the fixed
// series. Each card is in play once: ranges may touch but not overlap. The
// cards are numbered in play from 0, in ascending card number.
class CardsInPlay
{
public:
    // Reads ranges as the organiser types them: "1-400, 801-1200", single
    // numbers too, separated by commas or semicolons. Throws InputError with a Turkish
    // message for anything else, for overlapping ranges and for more than
    // kMostCardsInPlay cards.
    static CardsInPlay parse(const QString &text);

    const std::vector<CardRange> &ranges() const { return m_ranges; }
    std::int32_t count() const { return m_count; }

    // Card number of the card at `index` in play, 0 <= index < count().
    CardNumber cardNumber(std::int32_t index) const;
    // Where a card number is in play, if it is.
    std::optional<std::int32_t> indexOf(CardNumber cardNumber) const;

    // The ranges in ascending order as they are typed: "1-400, 801-1200", "17".
    QString text() const;
    // One range as it is typed: "1-400", "17".
    static QString rangeText(const CardRange &range);

    friend bool operator==(const CardsInPlay &, const CardsInPlay &) = default;

private:
    std::vector<CardRange> m_ranges;
    std::vector<std::int32_t> m_firstIndex; // index in play of each range's first card
    std::int32_t m_count = 0;
};

} // namespace zarneko
