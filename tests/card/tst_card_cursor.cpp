// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "base/program_error.h"
#include "card/card_cursor.h"
#include "card/draw_card.h"

#include <QTest>

using namespace zarneko;

class TestCardCursor : public QObject
{
    Q_OBJECT

private slots:
    void slotOfCard_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("slot");
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("4") << 4 << 4;
        QTest::newRow("5") << 5 << 1;
        QTest::newRow("6") << 6 << 2;
        QTest::newRow("largest number") << kLastCardNumber << 3;
    }
    void slotOfCard()
    {
        QFETCH(int, number);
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

    void refusesNumbersBelowOne_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("0") << 0;
        QTest::newRow("-1") << -1;
        QTest::newRow("smallest") << std::numeric_limits<int>::min();
    }
    void refusesNumbersBelowOne()
    {
        QFETCH(int, number);
        QVERIFY_THROWS_EXCEPTION(ProgramError, CardCursor {number});
    }
};

QTEST_APPLESS_MAIN(TestCardCursor)
#include "tst_card_cursor.moc"
