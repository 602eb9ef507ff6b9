// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"
#include "game/cards_in_play.h"
#include "game/winner_index.h"

#include <QString>

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

namespace zarneko {

// What a card has reached: "çinko" (first row), "ikinci çinko" (two rows),
// "tombala" (the full card). The value is the count of complete rows.
enum class Stage { FirstRow = 1, TwoRows = 2, FullCard = 3 };
inline constexpr std::array<Stage, 3> kStages {Stage::FirstRow, Stage::TwoRows, Stage::FullCard};

// The prize of a stage as said within a sentence: "çinko", "ikinci çinko",
// "tombala".
QString stageName(Stage stage);

// A card that reached a stage, and at which call (1 for the first number).
struct Winner
{
    CardNumber card;
    int call;

    friend bool operator==(const Winner &, const Winner &) = default;
};

// All a game is: the cards in play, the numbers called, in order, and
// whether the organiser chose to play on after the full card of the last
// call. The rest follows from these, so this is what is saved.
struct GameRecord
{
    CardsInPlay cards;
    std::vector<int> calls;
    bool playingOn = false;

    friend bool operator==(const GameRecord &, const GameRecord &) = default;
};

// What the last call brought, to be announced to the room: the first winners
// of a stage or, once the game plays on after its first full card, further
// full cards.
struct Announcement
{
    Stage stage;
    int call;
    std::span<const Winner> winners; // those that reached the stage with this call
    bool first; // the stage's first winners

    friend bool operator==(const Announcement &a, const Announcement &b)
    {
        return a.stage == b.stage && a.call == b.call && a.first == b.first
            && std::equal(a.winners.begin(), a.winners.end(), b.winners.begin(), b.winners.end());
    }
};

using CalledNumbers = std::bitset<kHighestNumber + 1>; // bit n for number n

// One game night: the cards in play, the numbers called so far and, for each
// stage, the cards that reached it in the order they did.
class GameState
{
public:
    // Draws the cards in play and builds the winner index.
    explicit GameState(CardsInPlay cards);
    // The game as it stood: the same cards, the same calls replayed in order.
    // Throws InputError for calls that could not have been made.
    static GameState restore(const GameRecord &record);

    // Calls a number 1-90. Throws InputError, leaving the game as it was, for
    // a number outside 1-90 or one already called, and while the game waits
    // for the organiser's choice after a full card.
    void call(int number);
    // Takes back the last call, and with it what the call brought. Throws
    // InputError when nothing is called.
    void undo();

    // Whether the last call completed a full card and the game waits for the
    // organiser: play on ("Devam") or start a new game. No number is called
    // meanwhile.
    bool awaitsChoice() const;
    // "Devam": play on for more full cards. Throws InputError when the game
    // is not waiting for that choice.
    void playOn();
    // What the last call brought, the highest stage first; none for a call
    // that brought no first winners and no further full card.
    std::vector<Announcement> announcements() const;

    const CardsInPlay &cards() const { return m_cards; }
    const std::vector<int> &calls() const { return m_calls; }
    const CalledNumbers &called() const { return m_called; }
    bool allCalled() const { return m_calls.size() == std::size_t(kHighestNumber); }
    GameRecord record() const { return {m_cards, m_calls, m_playingOn}; }

    // The cards that reached a stage, in the order they did; cards that reach
    // it with the same call in ascending card number.
    const std::vector<Winner> &winners(Stage stage) const { return m_winners[index(stage)]; }
    // The first winners of a stage are all that reached it with its first
    // winning call: they share the prize.
    bool isFirstWinner(Stage stage, const Winner &winner) const;

    // A card in play as it is printed. Throws InputError for a card number
    // that is not in play.
    Card card(CardNumber cardNumber) const;
    // How many rows of a card in play are complete.
    int completeRows(CardNumber cardNumber) const;
    // The call at which a card in play reached each stage, 0 for a stage not
    // reached: worked out from the card's own rows, for checking a claim.
    std::array<int, kStages.size()> stageCalls(CardNumber cardNumber) const;

    friend bool operator==(const GameState &, const GameState &) = default;

private:
    static std::size_t index(Stage stage) { return std::size_t(stage) - 1; }
    std::int32_t indexInPlay(CardNumber cardNumber) const;
    void add(int number);
    // The winners of a stage that reached it with the last call.
    std::span<const Winner> reachedWithLastCall(Stage stage) const;

    CardsInPlay m_cards;
    WinnerIndex m_index;
    std::vector<int> m_calls;
    CalledNumbers m_called;
    std::array<std::vector<Winner>, kStages.size()> m_winners;
    // The last call completed a full card and the organiser chose to play
    // on; every earlier call was followed by another, so play went on after it.
    bool m_playingOn = false;
};

} // namespace zarneko
