// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/card_cursor.h"

#include "base/program_error.h"
#include "card/card_series.h"
#include "card/card_skip.h"
#include "card/draw_card.h"
#include "card/series_checkpoints.h"

#include <string>

namespace zarneko {

namespace {

// The fixed series never reads the clock.
std::int64_t noClock()
{
    return 0;
}

} // namespace

CardCursor::CardCursor(std::int32_t number)
    : m_random(noClock)
    , m_number(number)
{
    if (number < kFirstCardNumber)
        throw ProgramError(QStringLiteral("There is no card number %1: card numbers start at 1").arg(number));
    std::uint64_t state = fixedSeriesState(std::uint64_t(number - 1) / kSlotsPerSet);
    const CardSkipper skipper;
    for (int slot = 1; slot < slotOfCard(number); ++slot)
        state = skipper.skipCard(state, slot);
    m_random.setState(state);
}

Card CardCursor::next()
{
    const Card card = drawCard(m_random, slotOfCard(m_number), m_number);
    m_number = wrappingAdd(m_number, 1);
    return card;
}

Card CardCursor::card(std::int32_t number)
{
    return CardCursor(number).next();
}

} // namespace zarneko
