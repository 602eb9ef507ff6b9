// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/card_cursor.h"

#include "base/program_error.h"
#include "card/card_skip.h"
#include "card/draw_card.h"
#include "card/series_checkpoints.h"

namespace zarneko {

namespace {

// The fixed series never reads the clock.
std::int64_t noClock()
{
    return 0;
}

} // namespace

CardCursor::CardCursor(CardNumber number)
    : m_random(noClock)
    , m_number(number)
{
    if (number < kFirstCardNumber || number > kLastCardNumber)
        throw ProgramError(
            QStringLiteral("There is no card number %1: card numbers are 1 to %2").arg(number).arg(kLastCardNumber));
    std::uint64_t state = fixedSeriesState(setOfCard(number));
    const CardSkipper skipper;
    for (int slot = 1; slot < slotOfCard(number); ++slot)
        state = skipper.skipCard(state, slot);
    m_random.setState(state);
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
