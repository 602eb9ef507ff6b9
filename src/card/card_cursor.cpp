// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card_cursor.h"

#include "card_series.h"
#include "card_skip.h"
#include "draw_card.h"
#include "program_error.h"
#include "series_checkpoints.h"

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
        throw ProgramError("There is no card number " + std::to_string(number) + ": card numbers start at 1");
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
