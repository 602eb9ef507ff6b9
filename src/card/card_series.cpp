// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/card_series.h"

#include "base/program_error.h"
#include "card/draw_card.h"
#include "card/number_text.h"

namespace zarneko {

void writeCard(const CardTargets &targets, const Card &card)
{
    // i walks the sixteen targets in order: the fifteen cells row by row, then the card number at
    // index 15.
    int i = 0;
    const auto write = [&](CardNumber value) {
        // A null target is skipped but still uses up its index, so later values keep their places.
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
    // at() throws std::out_of_range for a slot outside 1 to 4.
    m_targets.at(std::size_t(slot - 1)) = targets;
}

CardSet CardSeries::makeCardSet()
{
    // Checked before anything changes, so a series with no room left throws without drawing or
    // showing a card.
    requireRoomFor(1);
    // The mark is taken before the clock seeding, so the origin of this set includes that seeding.
    m_lastSetMark = mark();
    // Seeded at most once per set, before slot 1.
    if (m_randChecked())
        seedFromClock();
    CardSet set;
    for (int slot = 1; slot <= kSlotsPerSet; ++slot) {
        // The counter moves before the draw so each card carries its own number: from counter 8
        // the set is cards 9 to 12.
        ++m_cardCounter;
        m_currentCard = drawCard(m_random, slot, m_cardCounter);
        showCard(slot, m_currentCard);
        set[std::size_t(slot - 1)] = m_currentCard;
    }
    return set;
}

void CardSeries::requireRoomFor(std::int64_t sets) const
{
    requireRoomAfter(m_cardCounter, sets);
}

void CardSeries::requireRoomAfter(CardNumber cardCounter, std::int64_t sets)
{
    // Whole sets left from the next card on. With the counter at kLastCardNumber - 4 the room is
    // 1; at kLastCardNumber it is 0.
    const std::int64_t room = setsLeftFrom(cardCounter + 1);
    if (sets <= room)
        return;
    // No room at all gets its own message; otherwise the message gives how many sets and cards can
    // still be made.
    if (room == 0)
        throw ProgramError(QStringLiteral("Kart numaraları en çok %1 olabilir ve bu numaraya gelindi; yeni kartlar "
                                          "için programı yeniden başlatın.")
                               .arg(kLastCardNumber));
    throw ProgramError(QStringLiteral("Kart numaraları en çok %1 olabilir: %2 set daha yapılamaz, en çok %3 set "
                                      "(%4 kart) daha yapılabilir.")
                           .arg(kLastCardNumber)
                           .arg(sets)
                           .arg(room)
                           .arg(room * kSlotsPerSet));
}

void CardSeries::advanceUnseen(CardNumber cardCounter, const Card &current)
{
    // Nothing is drawn or shown here; the caller must already have moved the random state to match
    // the new counter.
    m_cardCounter = cardCounter;
    m_currentCard = current;
}

void CardSeries::continueFixedSeriesAt(std::int64_t firstCard)
{
    m_cardCounter = firstCard - 1;
    // The counter is put just before firstCard, and the random state becomes the one
    // RunOrigin::ofFixedSeries gives for firstCard.
    m_random.setState(RunOrigin::ofFixedSeries(firstCard, 0).stateBefore);
}

void CardSeries::seedFromClock()
{
    // Only a seeding that took effect is recorded, keyed by the card number drawn next.
    if (const auto seed = m_random.seedFromClock())
        m_seedings.push_back({std::int64_t(m_cardCounter) + 1, *seed});
}

RunOrigin CardSeries::originSince(const Mark &mark) const
{
    RunOrigin origin;
    origin.firstCard = std::int64_t(mark.cardCounter) + 1;
    // Counter 8 at the mark and 20 now give firstCard 9 and 3 sets.
    origin.sets = (std::int64_t(m_cardCounter) - mark.cardCounter) / kSlotsPerSet;
    origin.stateBefore = mark.state;
    // The mark holds how many seedings there were then, so only the seedings made since are
    // copied.
    origin.seedings.assign(m_seedings.begin() + std::ptrdiff_t(mark.seedings), m_seedings.end());
    return origin;
}

RunOrigin CardSeries::lastSetOrigin() const
{
    // Before any set is made, this is the origin of nothing from the current mark: 0 sets.
    return m_lastSetMark ? originSince(*m_lastSetMark) : originSince(mark());
}

void CardSeries::showCard(int slot, const Card &card)
{
    // The same card goes to the screen targets and then the sheet targets of its slot.
    const SlotTargets &targets = m_targets[std::size_t(slot - 1)];
    writeCard(targets.screen, card);
    writeCard(targets.sheet, card);
}

} // namespace zarneko
