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

    // Makes the next set and returns its four cards, slot 1 first.
    CardSet makeCardSet();

    std::int32_t cardCounter() const { return m_cardCounter; }
    const Card &currentCard() const { return m_currentCard; }
    bool randChecked() const { return m_randChecked(); }
    CardRandom &random() { return m_random; }

    // For a run of sets whose cards are never seen: moves the counter and the
    // current card as a set does, without writing any target.
    void advanceUnseen(std::int32_t cardCounter, const Card &current);

    // Writes one card to a slot's targets, screen first, then sheet.
    void showCard(int slot, const Card &card);

private:
    CardRandom &m_random;
    RandChecked m_randChecked;
    std::int32_t m_cardCounter = 0;
    Card m_currentCard;
    std::array<SlotTargets, kSlotsPerSet> m_targets {};
};

// Writes a card to a slot's targets: A1-A5, B1-B5, C1-C5, then its number.
// Unbound targets are skipped.
void writeCard(const CardTargets &targets, const Card &card);

// The counter wraps like a 32-bit two's complement register, never into
// undefined behaviour.
inline std::int32_t wrappingAdd(std::int32_t a, std::int32_t b)
{
    return std::int32_t(std::uint32_t(a) + std::uint32_t(b));
}

} // namespace zarneko
