// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/caption_target.h"
#include "card/card.h"
#include "card/card_random.h"
#include "card/run_origin.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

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
    // The same for a series that has made the cards up to `cardCounter`.
    static void requireRoomAfter(CardNumber cardCounter, std::int64_t sets);

    CardNumber cardCounter() const { return m_cardCounter; }
    const Card &currentCard() const { return m_currentCard; }
    bool randChecked() const { return m_randChecked(); }
    CardRandom &random() { return m_random; }

    // For a run of sets whose cards are never seen: moves the counter and the
    // current card as a set does, without writing any target.
    void advanceUnseen(CardNumber cardCounter, const Card &current);

    // Writes one card to a slot's targets, screen first, then sheet.
    void showCard(int slot, const Card &card);

    // Places the series at card `firstCard` (1, 5, 9, ...) of the fixed
    // series: the next set is that card's set as a fresh start makes it.
    void continueFixedSeriesAt(std::int64_t firstCard);

    // Seeds the random source from the clock, noting a seeding that takes
    // effect, so that the cards made after it can be made again.
    void seedFromClock();

    // Where the series stands, to learn later what a run of sets made.
    struct Mark
    {
        CardNumber cardCounter = 0;
        std::uint64_t state = 0;
        std::size_t seedings = 0;
    };
    Mark mark() const { return {m_cardCounter, m_random.state(), m_seedings.size()}; }
    // The sets made since the mark, with what it takes to make them again.
    RunOrigin originSince(const Mark &mark) const;
    // The set made last (the one on the screen and the sheet); no sets
    // before the first one.
    RunOrigin lastSetOrigin() const;

private:
    CardRandom &m_random;
    RandChecked m_randChecked;
    CardNumber m_cardCounter = 0;
    Card m_currentCard;
    std::array<SlotTargets, kSlotsPerSet> m_targets {};
    std::vector<ClockSeeding> m_seedings; // every one of the run: few, at most one a second
    std::optional<Mark> m_lastSetMark;
};

// Writes a card to a slot's targets: A1-A5, B1-B5, C1-C5, then its number.
// Unbound targets are skipped.
void writeCard(const CardTargets &targets, const Card &card);

} // namespace zarneko
