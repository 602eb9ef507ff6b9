// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The game: winners found through the index against a plain walk over every
// card's rows, cards printed with "Rand" among them, taking calls back,
// restoring a game, refusing bad calls.
#include "card/card_cursor.h"
#include "game/game_state.h"
#include "printed_runs.h"
#include "rejection.h"

#include <QStringList>
#include <QTest>

#include <algorithm>
#include <map>

using namespace zarneko;

namespace {

// A fixed order of all 90 numbers: 37 is prime to 91, so 37k mod 91 for
// k = 1..90 takes every number 1..90 once.
std::vector<int> fixedCalls()
{
    std::vector<int> calls;
    for (int k = 1; k <= 90; ++k)
        calls.push_back(37 * k % 91);
    return calls;
}

using Winners = std::array<std::vector<Winner>, 3>;

// The cards of the fixed series in the ranges, card by card.
std::vector<Card> fixedSeriesCards(const CardsInPlay &cards)
{
    std::vector<Card> walked;
    for (const CardRange &range : cards.ranges()) {
        CardCursor cursor(range.first);
        for (std::int64_t k = 0; k < range.count(); ++k)
            walked.push_back(cursor.next());
    }
    return walked;
}

// The winners of every stage after all of `calls`, worked out card by card
// (`cards` in ascending card number): a row is complete at the call of its
// last number; a card reaches stage k at the k-th of its rows to be
// complete. Each list in order of call, then of card number.
Winners plainWinners(const std::vector<Card> &cards, const std::vector<int> &calls)
{
    std::array<int, 91> callOf {};
    for (std::size_t i = 0; i < calls.size(); ++i)
        callOf[std::size_t(calls[i])] = int(i) + 1;
    Winners winners;
    for (const Card &card : cards) {
        std::vector<int> complete;
        for (const CardRow &row : {card.rowA, card.rowB, card.rowC}) {
            int last = 0;
            for (int number : row)
                last = callOf[std::size_t(number)] == 0 ? 1000 : std::max(last, callOf[std::size_t(number)]);
            if (last < 1000)
                complete.push_back(last);
        }
        std::sort(complete.begin(), complete.end());
        for (std::size_t stage = 0; stage < complete.size(); ++stage)
            winners[stage].push_back({card.number, complete[stage]});
    }
    for (std::vector<Winner> &list : winners)
        std::stable_sort(list.begin(), list.end(), [](const Winner &a, const Winner &b) { return a.call < b.call; });
    return winners;
}

// Calls a number as the organiser does who plays on after every full card.
void callPlayingOn(GameState &game, int number)
{
    if (game.awaitsChoice())
        game.playOn();
    game.call(number);
}

// Card 1 of the series, row by row: its first row is complete at the 5th
// call, two rows at the 10th, the card at the 15th.
const std::vector<int> kCardOne {2, 24, 46, 64, 83, 13, 36, 54, 76, 82, 5, 25, 40, 62, 84};

// What the announcements say, in short: "stage:first:card card ...".
QStringList said(const GameState &game)
{
    QStringList lines;
    for (const Announcement &a : game.announcements()) {
        QStringList cards;
        for (const Winner &w : a.winners) {
            if (w.call != a.call)
                return {QStringLiteral("winner of call %1 announced at %2").arg(w.call).arg(a.call)};
            cards << QString::number(w.card);
        }
        lines << QStringLiteral("%1:%2:%3").arg(int(a.stage)).arg(a.first ? "first" : "more", cards.join(u' '));
    }
    return lines;
}

std::vector<Winner> upToCall(const std::vector<Winner> &winners, int call)
{
    std::vector<Winner> result;
    std::copy_if(
        winners.begin(), winners.end(), std::back_inserter(result), [call](const Winner &w) { return w.call <= call; });
    return result;
}

// `count` single card numbers `step` apart from `first`, as typed.
QString singles(qint64 first, qint64 step, int count)
{
    QStringList numbers;
    for (int k = 0; k < count; ++k)
        numbers << QString::number(first + k * step);
    return numbers.join(QStringLiteral(", "));
}

} // namespace

class TestGameState : public QObject
{
    Q_OBJECT

private slots:
    void winnersEqualAPlainWalk_data()
    {
        QTest::addColumn<QString>("ranges");
        QTest::newRow("one card") << "1";
        QTest::newRow("two ranges") << "1-400, 801-1200";
        QTest::newRow("scattered, out of order") << "60-62, 5, 2-3, 7, 1000";
        QTest::newRow("across card 1,000,000") << "999001-1001000";
        QTest::newRow("beyond card 1,000,000") << "1000001-1003000, 3000001-3000500";
        QTest::newRow("twenty thousand") << "1-20000";
        QTest::newRow("ten million on") << "2000001-2001000, 10000001-10000500";
        QTest::newRow("past 32 bits, up to the last card") << "2147483645-2147483700, 9999999901-10000000000";
        QTest::newRow("many single numbers near 600,000") << singles(600'000, 7, 300);
        QTest::newRow("single numbers across checkpoints") << singles(1, 700'001, 40);
        QTest::newRow("single numbers over the whole series") << singles(1, 256'410'256, 40);
        QTest::newRow("halves cut within the walk") << "5, 3000001-3000100";
        QTest::newRow("halves cut within a range") << "100-1100, 1101";
        QTest::newRow("halves cut within a set") << "102-1102";
    }
    // After every call of a fixed order, each stage lists exactly the cards a
    // plain walk finds, at the same calls and in the same order.
    void winnersEqualAPlainWalk()
    {
        QFETCH(QString, ranges);
        const CardsInPlay cards = CardsInPlay::parse(ranges);
        const std::vector<int> calls = fixedCalls();
        const Winners expected = plainWinners(fixedSeriesCards(cards), calls);
        QVERIFY(!expected[2].empty()); // every card is full after 90 calls

        GameState game(cards);
        for (std::size_t i = 0; i < calls.size(); ++i) {
            callPlayingOn(game, calls[i]);
            for (Stage stage : kStages)
                QCOMPARE(game.winners(stage), upToCall(expected[std::size_t(stage) - 1], int(i) + 1));
        }
        QVERIFY(game.allCalled());
        for (const CardRange &range : cards.ranges())
            QCOMPARE(game.completeRows(range.last), 3);
    }

    // What a claim check says of a card: the calls of its stages, as listed.
    void stageCallsOfOneCard()
    {
        GameState game(CardsInPlay::parse(QStringLiteral("1-2000")));
        const std::vector<int> calls = fixedCalls();
        for (std::size_t i = 0; i < 60; ++i)
            callPlayingOn(game, calls[i]);
        std::map<CardNumber, std::array<int, 3>> listed;
        for (Stage stage : kStages)
            for (const Winner &w : game.winners(stage))
                listed[w.card][std::size_t(stage) - 1] = w.call;
        for (std::int32_t card = 1; card <= 2000; ++card)
            QCOMPARE(game.stageCalls(card), listed[card]);
    }

    // The first winners of a stage are exactly those of its first winning call.
    void firstWinnersShareTheirCall()
    {
        GameState game(CardsInPlay::parse(QStringLiteral("1-5000")));
        for (int number : fixedCalls())
            callPlayingOn(game, number);
        for (Stage stage : kStages) {
            const std::vector<Winner> &winners = game.winners(stage);
            const auto first = std::count_if(
                winners.begin(), winners.end(), [&](const Winner &w) { return game.isFirstWinner(stage, w); });
            const auto atFirstCall = std::count_if(
                winners.begin(), winners.end(), [&](const Winner &w) { return w.call == winners.front().call; });
            QVERIFY(first >= 1);
            QCOMPARE(first, atFirstCall);
        }
        QVERIFY(game.winners(Stage::FirstRow).front().call < game.winners(Stage::FullCard).front().call);
    }

    // Taking calls back one by one passes through exactly the states the game
    // was in, down to a fresh game.
    void undoRestoresEveryEarlierState()
    {
        GameState game(CardsInPlay::parse(QStringLiteral("1-3000, 999999-1000100")));
        const GameState fresh = game;
        std::vector<GameState> before;
        for (int number : fixedCalls()) {
            if (game.awaitsChoice())
                game.playOn();
            before.push_back(game);
            game.call(number);
        }
        while (!before.empty()) {
            game.undo();
            QVERIFY(game == before.back());
            before.pop_back();
        }
        QVERIFY(game == fresh);
        QCOMPARE(rejection([&] { game.undo(); }), QStringLiteral("Geri alınacak bir çekiliş yok."));
        QVERIFY(game == fresh);
    }

    // A game replayed from its record is the game itself, midway and at the end.
    void restoresFromItsRecord()
    {
        GameState game(CardsInPlay::parse(QStringLiteral("5-900, 1200-1300")));
        for (int number : fixedCalls()) {
            callPlayingOn(game, number);
            if (game.calls().size() % 30 == 7 || game.allCalled() || game.awaitsChoice())
                QVERIFY(GameState::restore(game.record()) == game);
            if (game.awaitsChoice()) {
                game.playOn();
                QVERIFY(GameState::restore(game.record()) == game);
            }
        }
    }

    // The first full card ends the game: no number is called until the
    // organiser plays on, and taking the call back takes the end back.
    void endsAtTheFirstFullCard()
    {
        GameState game(CardsInPlay::parse(QStringLiteral("1-400")));
        for (int number : kCardOne) {
            QVERIFY(!game.awaitsChoice());
            game.call(number);
        }
        QCOMPARE(game.winners(Stage::FullCard), (std::vector<Winner> {{1, 15}}));
        QVERIFY(game.awaitsChoice());
        const GameState ended = game;
        const QString waits
            = QStringLiteral("Tombala çıktı: oyuna devam etmek için \"Devam\", yeni oyun için \"Yeni oyun\" seçin.");
        QCOMPARE(rejection([&] { game.call(1); }), waits);
        QVERIFY(game == ended);

        game.undo();
        QVERIFY(!game.awaitsChoice());
        QVERIFY(game.winners(Stage::FullCard).empty());
        QCOMPARE(rejection([&] { game.playOn(); }), QStringLiteral("Oyun zaten sürüyor."));
        game.call(84);
        QVERIFY(game == ended);

        game.playOn();
        QVERIFY(!game.awaitsChoice());
        QVERIFY(game.record().playingOn);
        game.call(1);
        QVERIFY(!game.record().playingOn);
        // Back to the full card: the organiser had played on after it.
        game.undo();
        QVERIFY(!game.awaitsChoice());
        QVERIFY(game.record().playingOn);
    }

    // Each call announces the stages it brought first winners to; once the
    // game plays on, each further full card too; taking a call back takes its
    // announcement with it.
    void announcesWhatTheLastCallBrought()
    {
        GameState game(CardsInPlay::parse(QStringLiteral("1-400")));
        QVERIFY(said(game).isEmpty());
        std::vector<QStringList> afterCall;
        for (int number : kCardOne) {
            game.call(number);
            afterCall.push_back(said(game));
        }
        QVERIFY(afterCall[4].size() == 1 && afterCall[4][0].startsWith(QStringLiteral("1:first:1")));
        QVERIFY(afterCall[9].size() == 1 && afterCall[9][0].startsWith(QStringLiteral("2:first:1")));
        QCOMPARE(afterCall[14], QStringList {QStringLiteral("3:first:1")});
        for (std::size_t k : {0, 1, 2, 3, 5, 6, 7, 8})
            QCOMPARE(afterCall[k], QStringList());

        // Played on until the next full card, which is announced as one more.
        game.playOn();
        for (int number = 1; number <= 90 && !game.awaitsChoice(); ++number) {
            if (!game.called().test(std::size_t(number))) {
                game.call(number);
                if (!game.awaitsChoice())
                    QCOMPARE(said(game), QStringList());
            }
        }
        QVERIFY(game.awaitsChoice());
        const QStringList more = said(game);
        QCOMPARE(more.size(), 1);
        QVERIFY(more[0].startsWith(QStringLiteral("3:more:")));

        while (game.calls().size() > 15)
            game.undo();
        QCOMPARE(said(game), afterCall[14]);
        game.undo();
        QCOMPARE(said(game), afterCall[13]);
    }

    // A record tells whether the organiser played on after the last call;
    // where the last call completed no card, there was nothing to choose.
    void playingOnRestored_data()
    {
        QTest::addColumn<int>("calls");
        QTest::addColumn<bool>("playingOn");
        QTest::addColumn<bool>("awaits");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("full card, no choice yet") << 15 << false << true << false;
        QTest::newRow("full card, played on") << 15 << true << false << true;
        QTest::newRow("no full card, nothing to choose") << 14 << true << false << false;
    }
    void playingOnRestored()
    {
        QFETCH(int, calls);
        QFETCH(bool, playingOn);
        QFETCH(bool, awaits);
        QFETCH(bool, recorded);
        const GameRecord record {
            CardsInPlay::parse(QStringLiteral("1-400")), {kCardOne.begin(), kCardOne.begin() + calls}, playingOn};
        const GameState game = GameState::restore(record);
        QCOMPARE(game.awaitsChoice(), awaits);
        QCOMPARE(game.record().playingOn, recorded);
    }

    void refusesBadCalls_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("0") << 0 << "0 torbada yok: sayılar 1 ile 90 arasındadır.";
        QTest::newRow("91") << 91 << "91 torbada yok: sayılar 1 ile 90 arasındadır.";
        QTest::newRow("negative") << -3 << "-3 torbada yok: sayılar 1 ile 90 arasındadır.";
        QTest::newRow("called first") << 37 << "37 zaten çekildi.";
        QTest::newRow("called last") << 11 << "11 zaten çekildi.";
    }
    void refusesBadCalls()
    {
        QFETCH(int, number);
        QFETCH(QString, message);
        GameState game(CardsInPlay::parse(QStringLiteral("1-50")));
        for (int called : {37, 74, 20, 57, 11})
            game.call(called);
        const GameState before = game;
        QCOMPARE(rejection([&] { game.call(number); }), message);
        QVERIFY(game == before);
    }

    // The card read back from the index is the card of the series.
    void cardsAsPrinted()
    {
        const GameState game(CardsInPlay::parse(QStringLiteral("1-300, 1000001-1000100")));
        for (int number : {1, 2, 6, 11, 62, 300, 1000001, 1000050, 1000100})
            QCOMPARE(game.card(number), CardCursor::card(number));
        for (int number : {0, 301, 1000000, 1000101}) {
            QCOMPARE(
                rejection([&] { game.card(number); }), QStringLiteral("%1 numaralı kart bu oyunda yok.").arg(number));
            QCOMPARE(rejection([&] { game.completeRows(number); }),
                QStringLiteral("%1 numaralı kart bu oyunda yok.").arg(number));
        }
    }

    // Cards printed with "Rand" in play, alone or between typed ranges of the
    // fixed series: runs of sets starting at `runs` (25 sets each, the clock
    // moving on during each run).
    void winnersOfCardsPrintedWithRand_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<qint64>>("runs");
        QTest::newRow("one run alone") << "" << QList<qint64> {41};
        QTest::newRow("runs between typed ranges") << "1-40, 241-300" << QList<qint64> {141, 41, 301};
        QTest::newRow("past 32 bits") << "4294967297-4294967400" << QList<qint64> {9999999801};
    }
    // Each stage lists after every call exactly what a plain walk over the
    // cards as the card maker printed them finds, and not what the fixed
    // series' cards of those numbers would win.
    void winnersOfCardsPrintedWithRand()
    {
        QFETCH(QString, typed);
        QFETCH(QList<qint64>, runs);
        std::vector<PrintedRun> printed;
        std::vector<Card> cards = typed.isEmpty() ? std::vector<Card> {} : fixedSeriesCards(CardsInPlay::parse(typed));
        QStringList numbers {typed};
        for (qint64 first : runs) {
            const PrintedWithRand run = printWithRand(first, 25, 1797292800 + first, QStringLiteral("Rand"));
            printed.push_back(run.run);
            cards.insert(cards.end(), run.cards.begin(), run.cards.end());
            numbers << QStringLiteral("%1-%2").arg(first).arg(run.run.origin.lastCard());
        }
        numbers.removeAll(QString());
        std::sort(cards.begin(), cards.end(), [](const Card &a, const Card &b) { return a.number < b.number; });
        const CardsInPlay inPlay = CardsInPlay::of(typed, printed);
        QCOMPARE(inPlay.count(), std::int32_t(cards.size()));
        const std::vector<int> calls = fixedCalls();
        const Winners expected = plainWinners(cards, calls);
        const Winners ofFixedSeries
            = plainWinners(fixedSeriesCards(CardsInPlay::parse(numbers.join(QStringLiteral(", ")))), calls);

        GameState game(inPlay);
        for (std::size_t i = 0; i < calls.size(); ++i) {
            callPlayingOn(game, calls[i]);
            for (Stage stage : kStages)
                QCOMPARE(game.winners(stage), upToCall(expected[std::size_t(stage) - 1], int(i) + 1));
        }
        QVERIFY(expected != ofFixedSeries);
        for (const Card &card : cards)
            QCOMPARE(game.card(card.number), card);
    }

    // A claim on a card printed with "Rand" is checked on that card: its
    // rows and the calls at which it reached each stage, not those of the
    // fixed series' card of its number.
    void claimOnACardPrintedWithRand()
    {
        const PrintedWithRand run = printWithRand(101, 10, 1797292800, QStringLiteral("Rand"));
        GameState game(CardsInPlay::of(QStringLiteral("1-100"), {run.run}));
        const Card &card = run.cards[17];
        QCOMPARE(card.number, 118);
        QVERIFY(card != CardCursor::card(118));
        for (const CardRow &row : {card.rowA, card.rowB})
            for (int number : row)
                game.call(number);
        QCOMPARE(game.card(118), card);
        QCOMPARE(game.completeRows(118), 2);
        QCOMPARE(game.stageCalls(118), (std::array<int, 3> {5, 10, 0}));
    }

    // Card 1 reaches each stage at the call of its row's last number.
    void cardOneRowByRow()
    {
        // Card 1: 2 24 46 64 83 / 13 36 54 76 82 / 5 25 40 62 84.
        GameState game(CardsInPlay::parse(QStringLiteral("1")));
        const std::vector<int> calls {2, 24, 46, 64, 83, 13, 36, 54, 76, 1, 82, 5, 25, 40, 62, 84};
        for (int number : calls)
            game.call(number);
        QCOMPARE(game.winners(Stage::FirstRow), (std::vector<Winner> {{1, 5}}));
        QCOMPARE(game.winners(Stage::TwoRows), (std::vector<Winner> {{1, 11}}));
        QCOMPARE(game.winners(Stage::FullCard), (std::vector<Winner> {{1, 16}}));
        QCOMPARE(game.completeRows(1), 3);
    }
};

QTEST_APPLESS_MAIN(TestGameState)
#include "tst_game_state.moc"
