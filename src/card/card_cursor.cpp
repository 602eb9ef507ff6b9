// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/card_cursor.h"

#include "base/program_error.h"
#include "card/draw_card.h"
#include "card/series_checkpoints.h"

namespace zarneko {

namespace {

// The fixed series never reads the clock.
std::int64_t noClock()
{
    return 0;
}

// Whether a cursor at card `from` starts again from the checkpoint before
// `to` rather than walk there.
bool startsFromCheckpoint(CardNumber from, CardNumber to)
{
    return to < from || setOfCard(to) / kSetsPerCheckpoint > setOfCard(from) / kSetsPerCheckpoint;
}

// The number, when it is one of the series.
CardNumber inSeries(CardNumber number)
{
    if (number < kFirstCardNumber || number > kLastCardNumber)
        throw ProgramError(
            QStringLiteral("There is no card number %1: card numbers are 1 to %2").arg(number).arg(kLastCardNumber));
    return number;
}

} // namespace

CardCursor::CardCursor(CardNumber number)
    : m_random(noClock) // at card 1: the start-up state
{
    moveTo(number);
}

void CardCursor::moveTo(CardNumber number)
{
    const std::uint64_t set = setOfCard(inSeries(number));
    std::uint64_t state = m_random.state();
    int slot = slotOfCard(m_number);
    if (startsFromCheckpoint(m_number, number)) {
        state = fixedSeriesState(set);
        slot = 1;
    } else if (set != setOfCard(m_number)) {
        // The rest of the cursor's set, then whole sets.
        for (; slot <= kSlotsPerSet; ++slot)
            state = m_skipper.skipCard(state, slot);
        state = m_skipper.skipSets(state, set - setOfCard(m_number) - 1);
        slot = 1;
    }
    for (; slot < slotOfCard(number); ++slot)
        state = m_skipper.skipCard(state, slot);
    m_random.setState(state);
    m_number = number;
}

void CardCursor::moveTo(CardNumber number, std::uint64_t stateBeforeSet)
{
    m_random.setState(stateBeforeSet);
    m_number = firstCardOfSet(inSeries(number));
    moveTo(number);
}

Card CardCursor::next()
{
    const Card card = drawCard(m_random, slotOfCard(m_number), m_number);
    ++m_number;
    return card;
}

Card CardCursor::card(CardNumber number)
{
    return CardCursor(number).next();
}

} // namespace zarneko
