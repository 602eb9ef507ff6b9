// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/card_series.h"

#include "card/draw_card.h"
#include "card/number_text.h"

namespace zarneko {

void writeCard(const CardTargets &targets, const Card &card)
{
    int i = 0;
    const auto write = [&](std::int32_t value) {
        if (CaptionTarget *target = targets[i++])
            target->setCaption(NumberText(value).view());
    };
    for (const CardRow *row : {&card.rowA, &card.rowB, &card.rowC})
        for (std::int32_t value : *row)
            write(value);
    write(card.number);
}

CardSeries::CardSeries(CardRandom &random, RandChecked randChecked)
    : m_random(random)
    , m_randChecked(std::move(randChecked))
{ }

void CardSeries::bindSlot(int slot, const SlotTargets &targets)
{
    m_targets.at(std::size_t(slot - 1)) = targets;
}

CardSet CardSeries::makeCardSet()
{
    if (m_randChecked())
        m_random.seedFromClock();
    CardSet set;
    for (int slot = 1; slot <= kSlotsPerSet; ++slot) {
        m_cardCounter = wrappingAdd(m_cardCounter, 1);
        m_currentCard = drawCard(m_random, slot, m_cardCounter);
        showCard(slot, m_currentCard);
        set[std::size_t(slot - 1)] = m_currentCard;
    }
    return set;
}

void CardSeries::advanceUnseen(std::int32_t cardCounter, const Card &current)
{
    m_cardCounter = cardCounter;
    m_currentCard = current;
}

void CardSeries::showCard(int slot, const Card &card)
{
    const SlotTargets &targets = m_targets[std::size_t(slot - 1)];
    writeCard(targets.screen, card);
    writeCard(targets.sheet, card);
}

} // namespace zarneko
