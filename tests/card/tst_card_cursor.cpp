// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "base/program_error.h"
#include "card/card_cursor.h"
#include "card/draw_card.h"
#include "card/series_checkpoints.h"

#include <QTest>

using namespace zarneko;

class TestCardCursor : public QObject
{
    Q_OBJECT

private slots:
    void slotOfCard_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<int>("slot");
        QTest::newRow("1") << qint64(1) << 1;
        QTest::newRow("4") << qint64(4) << 4;
        QTest::newRow("5") << qint64(5) << 1;
        QTest::newRow("6") << qint64(6) << 2;
        QTest::newRow("largest 32-bit number") << qint64(2147483647) << 3;
        QTest::newRow("past 32 bits") << Q_INT64_C(2147483648) << 4;
        QTest::newRow("past 32 bits, next set") << Q_INT64_C(2147483649) << 1;
        QTest::newRow("last card number") << qint64(kLastCardNumber) << 4;
    }
    void slotOfCard()
    {
        QFETCH(qint64, number);
        QFETCH(int, slot);
        QCOMPARE(zarneko::slotOfCard(number), slot);
    }

    // Any card found by its number equals the card a plain walk draws there,
    // and a cursor walks on from it card for card.
    void findsCardsOfOneWalk()
    {
        constexpr int kWalk = 6000;
        CardRandom random;
        QList<Card> walk;
        for (int n = 1; n <= kWalk; ++n)
            walk.append(drawCard(random, (n - 1) % 4 + 1, n));
        for (int number : {1, 2, 3, 4, 5, 6, 62, 999, 1000, 1001, 4093, kWalk}) {
            QCOMPARE(CardCursor::card(number), walk[number - 1]);
        }
        CardCursor cursor(997);
        for (int n = 997; n <= kWalk; ++n) {
            QCOMPARE(cursor.nextNumber(), n);
            QCOMPARE(cursor.next(), walk[n - 1]);
        }
    }

    // Far enough for the two-thread skip: the same as drawing every card.
    void findsFarCards()
    {
        constexpr int kNumber = 5'000'003;
        CardRandom random;
        for (int n = 1; n < kNumber; ++n)
            drawCard(random, (n - 1) % 4 + 1, n);
        const std::uint64_t before = random.state();
        const Card expected = drawCard(random, 3, kNumber);
        CardCursor cursor(kNumber);
        QCOMPARE(cursor.state(), before);
        QCOMPARE(cursor.next(), expected);
    }

    // Past 32 bits, up to the last card number: the cards a walk from the
    // nearest checkpoint draws.
    void findsCardsPast32Bits_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::newRow("first card past 32 bits") << Q_INT64_C(2147483648);
        QTest::newRow("next set") << Q_INT64_C(2147483649);
        QTest::newRow("slot 2 past 2^32") << Q_INT64_C(4294967298);
        QTest::newRow("last set, slot 1") << qint64(kLastCardNumber - 3);
        QTest::newRow("last card number") << qint64(kLastCardNumber);
    }
    void findsCardsPast32Bits()
    {
        QFETCH(qint64, number);
        const std::uint64_t set = std::uint64_t(number - 1) / 4;
        const std::uint64_t checkpoint = set / kSetsPerCheckpoint;
        CardRandom random;
        random.setState(seriesCheckpoints()[checkpoint]);
        Card expected;
        for (std::uint64_t n = checkpoint * kSetsPerCheckpoint * 4 + 1; n <= std::uint64_t(number); ++n)
            expected = drawCard(random, int((n - 1) % 4) + 1, CardNumber(n));
        QCOMPARE(CardCursor::card(number), expected);
    }

    // A cursor moved to a card stands exactly where one made for that card
    // stands, whether it walks there or starts from a checkpoint.
    void moveTo_data()
    {
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        const qint64 checkpointCards = qint64(kSetsPerCheckpoint) * 4;
        QTest::newRow("the same card") << qint64(7) << qint64(7);
        QTest::newRow("next card") << qint64(7) << qint64(8);
        QTest::newRow("within a set") << qint64(5) << qint64(8);
        QTest::newRow("into the next set") << qint64(8) << qint64(10);
        QTest::newRow("sets on") << qint64(6) << qint64(600'003);
        QTest::newRow("to the first card past a checkpoint") << qint64(2) << checkpointCards + 1;
        QTest::newRow("across a checkpoint") << checkpointCards - 3 << checkpointCards + 6;
        QTest::newRow("far on, past 32 bits") << qint64(11) << Q_INT64_C(5'000'000'002);
        QTest::newRow("back within a set") << qint64(8) << qint64(6);
        QTest::newRow("back to card 1") << qint64(600'003) << qint64(1);
        QTest::newRow("to the last card") << Q_INT64_C(9'999'999'000) << qint64(kLastCardNumber);
    }
    void moveTo()
    {
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        CardCursor cursor(from);
        cursor.next();
        cursor.moveTo(to);
        const CardCursor fresh(to);
        QCOMPARE(cursor.nextNumber(), to);
        QCOMPARE(cursor.state(), fresh.state());
        QCOMPARE(cursor.next(), CardCursor::card(to));
    }

    // A cursor placed from the state before a card's set, as the series walk
    // gives it, stands where one made for the card stands.
    void placedFromTheStateBeforeItsSet_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::newRow("card 1") << qint64(1);
        QTest::newRow("slot 2") << qint64(6);
        QTest::newRow("slot 4") << qint64(600'004);
        QTest::newRow("past 32 bits, slot 3") << Q_INT64_C(4'294'967'299);
        QTest::newRow("last card number") << qint64(kLastCardNumber);
    }
    void placedFromTheStateBeforeItsSet()
    {
        QFETCH(qint64, number);
        CardCursor placed(kLastCardNumber);
        placed.moveTo(number, CardCursor(firstCardOfSet(number)).state());
        const CardCursor fresh(number);
        QCOMPARE(placed.nextNumber(), number);
        QCOMPARE(placed.state(), fresh.state());
        QCOMPARE(placed.next(), CardCursor::card(number));
    }

    void refusesNumbersOutsideTheSeries_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::newRow("0") << qint64(0);
        QTest::newRow("-1") << qint64(-1);
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min();
        QTest::newRow("past the last card number") << qint64(kLastCardNumber + 1);
        QTest::newRow("largest") << std::numeric_limits<qint64>::max();
    }
    void refusesNumbersOutsideTheSeries()
    {
        QFETCH(qint64, number);
        QVERIFY_THROWS_EXCEPTION(ProgramError, CardCursor {number});
        CardCursor cursor;
        QVERIFY_THROWS_EXCEPTION(ProgramError, cursor.moveTo(number, CardRandom().state()));
    }
};

QTEST_APPLESS_MAIN(TestCardCursor)
#include "tst_card_cursor.moc"
