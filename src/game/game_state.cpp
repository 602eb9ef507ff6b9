// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "game/game_state.h"

#include "game/input_error.h"

#include <QString>

#include <algorithm>

namespace zarneko {

QString stageName(Stage stage)
{
    // The names are in Stage order, so the stage value minus one picks its name: FirstRow (1)
    // reads kNames[0] and FullCard (3) reads kNames[2].
    static const QString kNames[]
        = {QStringLiteral("çinko"), QStringLiteral("ikinci çinko"), QStringLiteral("tombala")};
    return kNames[std::size_t(stage) - 1];
}

GameState::GameState(CardsInPlay cards)
    : m_cards(std::move(cards))
    , m_index(m_cards)
{
    // Each number 1-90 can be called once at most, so m_calls never grows past this.
    m_calls.reserve(kHighestNumber);
    // Every card reaches each stage once at most. Room for all of them now
    // spares a call that adds hundreds of thousands of winners from moving
    // the whole list.
    for (std::vector<Winner> &winners : m_winners)
        winners.reserve(std::size_t(m_cards.count()));
}

GameState GameState::restore(const GameRecord &record)
{
    // The record's calls are replayed through add(), not call(), so a full card partway through
    // does not stop the replay the way it stops a live call.
    GameState game(record.cards);
    // A call after a full card shows that the organiser played on.
    for (int number : record.calls)
        game.add(number);
    // The saved flag counts only if the last call did complete a full card; otherwise the game is
    // not waiting and there is nothing to play on from.
    game.m_playingOn = record.playingOn && !game.reachedWithLastCall(Stage::FullCard).empty();
    return game;
}

void GameState::call(int number)
{
    // Every check, here and in add(), throws before anything changes, so a refused call leaves the
    // calls, the index and m_playingOn as they were.
    if (awaitsChoice())
        throw InputError("Tombala çıktı: oyuna devam etmek için \"Devam\", yeni oyun için \"Yeni oyun\" seçin.");
    add(number);
    // The flag describes only the last call, and this new call reached no choice yet.
    m_playingOn = false;
}

void GameState::add(int number)
{
    if (number < kLowestNumber || number > kHighestNumber)
        throw InputError(QStringLiteral("%1 torbada yok: sayılar 1 ile 90 arasındadır.").arg(number));
    if (m_called.test(std::size_t(number)))
        throw InputError(QStringLiteral("%1 zaten çekildi.").arg(number));
    m_calls.push_back(number);
    m_called.set(std::size_t(number));
    // The call's 1-based position, stored in every winner it brings: the third number called is
    // call 3.
    const int call = int(m_calls.size());
    m_index.call(number, [this, call](std::int32_t cardIndex, int completeRows) {
        // The count of complete rows (1-3) is the stage's value. The index reports cards in play
        // order within one call, and calls only grow, so each list stays sorted by call.
        m_winners[index(Stage(completeRows))].push_back({m_cards.cardNumber(cardIndex), call});
    });
}

void GameState::undo()
{
    if (m_calls.empty())
        throw InputError("Geri alınacak bir çekiliş yok.");
    // Winners are appended with rising call numbers, so those of the last call sit at the back of
    // each list; they must be taken off while m_calls still holds that call.
    const int call = int(m_calls.size());
    for (std::vector<Winner> &winners : m_winners)
        while (!winners.empty() && winners.back().call == call)
            winners.pop_back();
    // uncall() needs the number being taken back, so it runs before the pop below.
    m_index.uncall(m_calls.back());
    m_called.reset(std::size_t(m_calls.back()));
    m_calls.pop_back();
    // The call now last was followed by the one taken back: after a full
    // card, that was the organiser playing on.
    m_playingOn = !reachedWithLastCall(Stage::FullCard).empty();
}

std::span<const Winner> GameState::reachedWithLastCall(Stage stage) const
{
    const std::vector<Winner> &all = winners(stage);
    // Each list is sorted by call, and no winner has a call above the current count, so the span
    // runs from the first winner of the last call to the end, and is empty when that call brought
    // none.
    const auto first = std::lower_bound(
        all.begin(), all.end(), int(m_calls.size()), [](const Winner &w, int call) { return w.call < call; });
    return {first, all.end()};
}

bool GameState::awaitsChoice() const
{
    // The game waits only when the last call completed a full card and the organiser has not yet
    // chosen to play on.
    return !m_playingOn && !reachedWithLastCall(Stage::FullCard).empty();
}

void GameState::playOn()
{
    if (!awaitsChoice())
        throw InputError("Oyun zaten sürüyor.");
    m_playingOn = true;
}

std::vector<Announcement> GameState::announcements() const
{
    std::vector<Announcement> said;
    // Going through the stages backwards puts the full card first.
    for (auto stage = kStages.rbegin(); stage != kStages.rend(); ++stage) {
        const std::span<const Winner> reached = reachedWithLastCall(*stage);
        if (reached.empty())
            continue;
        // The span begins at the list's start exactly when no earlier call reached this stage, so
        // these are the stage's first winners.
        const bool first = reached.data() == winners(*stage).data();
        // Lower stages are announced only for their first winners; full cards are announced on
        // every call that brings them, which after playing on gives the further full cards.
        if (first || *stage == Stage::FullCard)
            said.push_back({*stage, int(m_calls.size()), reached, first});
    }
    return said;
}

bool GameState::isFirstWinner(Stage stage, const Winner &winner) const
{
    const std::vector<Winner> &all = winners(stage);
    // Only the call is compared, so every card that reached the stage on its first winning call
    // counts as first.
    return !all.empty() && winner.call == all.front().call;
}

std::int32_t GameState::indexInPlay(CardNumber cardNumber) const
{
    const std::optional<std::int32_t> index = m_cards.indexOf(cardNumber);
    if (!index)
        throw InputError(QStringLiteral("%1 numaralı kart bu oyunda yok.").arg(cardNumber));
    return *index;
}

Card GameState::card(CardNumber cardNumber) const
{
    return m_index.card(indexInPlay(cardNumber), cardNumber);
}

int GameState::completeRows(CardNumber cardNumber) const
{
    return m_index.completeRows(indexInPlay(cardNumber));
}

std::array<int, kStages.size()> GameState::stageCalls(CardNumber cardNumber) const
{
    // callOf[n] is the 1-based call of number n, or 0 while n is uncalled: for calls {17, 4},
    // callOf[17] is 1 and callOf[4] is 2.
    std::array<int, kHighestNumber + 1> callOf {};
    for (std::size_t i = 0; i < m_calls.size(); ++i)
        callOf[std::size_t(m_calls[i])] = int(i) + 1;
    // A row is complete at the call of its last number; the card reaches
    // stage k when the k-th of its rows is.
    std::vector<int> complete;
    const Card printed = card(cardNumber);
    for (const CardRow *row : {&printed.rowA, &printed.rowB, &printed.rowC}) {
        std::array<int, kNumbersPerRow> calls {};
        std::transform(row->begin(), row->end(), calls.begin(), [&](std::int32_t n) { return callOf[std::size_t(n)]; });
        // A 0 means one of the row's numbers is not yet called, so the row is not complete.
        if (std::find(calls.begin(), calls.end(), 0) == calls.end())
            complete.push_back(*std::max_element(calls.begin(), calls.end()));
    }
    // Sorted, the k-th entry is the call of stage k: rows complete at calls 30 and 12, with the
    // third row open, give {12, 30, 0}.
    std::sort(complete.begin(), complete.end());
    // Zero-filled, so stages the card has not reached read 0.
    std::array<int, kStages.size()> calls {};
    std::copy(complete.begin(), complete.end(), calls.begin());
    return calls;
}

} // namespace zarneko
