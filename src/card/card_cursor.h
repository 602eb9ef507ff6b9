// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"
#include "card/card_random.h"
#include "card/card_skip.h"

#include <cstdint>

namespace zarneko {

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
    explicit CardCursor(CardNumber number = kFirstCardNumber);

    // Moves the cursor so that next() gives card `number`, as the constructor
    // places it. Forward it skips from where it stands or from the series
    // checkpoint before `number`, whichever is nearer, so a walk through
    // ascending numbers never goes over the same stretch twice.
    void moveTo(CardNumber number);
    // Moves the cursor so that next() gives card `number`, its set starting
    // from the random state `stateBeforeSet` (as fixedSeriesStatesBefore
    // gives it): only the cards before it in its set are skipped.
    void moveTo(CardNumber number, std::uint64_t stateBeforeSet);

    // The card at the cursor; the cursor moves on to the next number.
    Card next();
    CardNumber nextNumber() const { return m_number; }
    // The random state just before the card at the cursor is drawn.
    std::uint64_t state() const { return m_random.state(); }

    // One card of the fixed series.
    static Card card(CardNumber number);

private:
    CardRandom m_random;
    CardNumber m_number = kFirstCardNumber;
    CardSkipper m_skipper;
};

} // namespace zarneko
