// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/caption_target.h"
#include "card/card.h"
#include "card/card_random.h"

#include <array>
#include <cstdint>
#include <functional>

namespace zarneko {

// Makes sets of four numbered cards and writes them to their targets. Holds
// the running card number and the card drawn last; lives for the whole run.
class CardSeries
{
public:
    using RandChecked = std::function<bool()>;

    CardSeries(CardRandom &random, RandChecked randChecked);

    // Targets may be bound later; unbound ones are skipped.
    void bindSlot(int slot, const SlotTargets &targets);

    // Makes the next set and returns its four cards, slot 1 first. Past the
    // last card number no set is made: requireRoomFor throws first.
    CardSet makeCardSet();

    // Throws ProgramError, changing nothing, when `sets` more sets would take
    // the card numbers past kLastCardNumber.
    void requireRoomFor(std::int64_t sets) const;

    CardNumber cardCounter() const { return m_cardCounter; }
    const Card &currentCard() const { return m_currentCard; }
    bool randChecked() const { return m_randChecked(); }
    CardRandom &random() { return m_random; }

    // For a run of sets whose cards are never seen: moves the counter and the
    // current card as a set does, without writing any target.
    void advanceUnseen(CardNumber cardCounter, const Card &current);

    // Writes one card to a slot's targets, screen first, then sheet.
    void showCard(int slot, const Card &card);

private:
    CardRandom &m_random;
    RandChecked m_randChecked;
    CardNumber m_cardCounter = 0;
    Card m_currentCard;
    std::array<SlotTargets, kSlotsPerSet> m_targets {};
};

// Writes a card to a slot's targets: A1-A5, B1-B5, C1-C5, then its number.
// Unbound targets are skipped.
void writeCard(const CardTargets &targets, const Card &card);

} // namespace zarneko
