// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"
#include "card/card_random.h"

#include <cstdint>
#include <limits>

namespace zarneko {

inline constexpr std::int32_t kFirstCardNumber = 1;
inline constexpr std::int32_t kLastCardNumber = std::numeric_limits<std::int32_t>::max();

// Slot of card `number` in its set: cards are made four to a set from card 1 on.
inline int slotOfCard(std::int32_t number)
{
    return int((std::uint32_t(number) - 1u) % kSlotsPerSet) + 1;
}

// Walks the fixed series: the cards a run makes while "Rand" stays unchecked,
// from the random source as seeded at start-up. Card n is the n-th card drawn,
// in slot slotOfCard(n), so it always carries the same numbers and can be
// found again by its number alone.
class CardCursor
{
public:
    // Placed so that next() gives card `number`, 1 to kLastCardNumber; throws
    // ProgramError for any other number. Far cards are reached by skipping
    // the cards before them, not by drawing them.
    explicit CardCursor(std::int32_t number = kFirstCardNumber);

    // The card at the cursor; the cursor moves on to the next number. Past
    // kLastCardNumber numbers wrap as the window's card counter does.
    Card next();
    std::int32_t nextNumber() const { return m_number; }
    // The random state just before the card at the cursor is drawn.
    std::uint64_t state() const { return m_random.state(); }

    // One card of the fixed series.
    static Card card(std::int32_t number);

private:
    CardRandom m_random;
    std::int32_t m_number;
};

} // namespace zarneko
