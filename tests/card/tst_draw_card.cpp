// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/card_skip.h"
#include "card/draw_card.h"

#include <QTest>

using namespace zarneko;

namespace {

QString rows(const Card &card)
{
    QStringList parts;
    for (const CardRow *row : {&card.rowA, &card.rowB, &card.rowC}) {
        QStringList numbers;
        for (int n : *row)
            numbers << QString::number(n);
        parts << numbers.join(' ');
    }
    return parts.join(" / ");
}

} // namespace

class TestDrawCard : public QObject
{
    Q_OBJECT

private slots:
    // Cards of the start-up series, slots 1, 2, 3, 4, 1, ... in turn.
    void startUpSeries_data()
    {
        QTest::addColumn<int>("cardNumber");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("draws");
        QTest::newRow("card 1: C2 moved up off A2") << 1 << "2 24 46 64 83 / 13 36 54 76 82 / 5 25 40 62 84" << 15;
        QTest::newRow("card 2") << 2 << "1 23 48 66 85 / 11 31 52 77 84 / 5 28 49 69 86" << 15;
        QTest::newRow("card 3") << 3 << "9 21 41 67 88 / 17 34 50 79 89 / 1 27 49 65 85" << 15;
        QTest::newRow("card 4: C1 and C3 moved up") << 4 << "5 21 47 64 83 / 12 31 58 78 86 / 6 24 48 68 87" << 15;
        QTest::newRow("card 6: slot 2 A5 of 80, C1 down at the bound")
            << 6 << "9 20 46 64 80 / 17 34 54 79 81 / 8 21 44 60 90" << 15;
        QTest::newRow("card 11: C3 down at the bound, C5 redrawn once")
            << 11 << "7 24 49 66 88 / 16 33 56 78 82 / 3 25 48 69 85" << 16;
        QTest::newRow("card 22: B5 moved up off A5") << 22 << "1 26 41 63 86 / 18 36 51 71 87 / 6 23 42 60 85" << 15;
        QTest::newRow("card 60: B5 of 89 moved down") << 60 << "6 22 46 68 89 / 14 32 56 77 88 / 9 24 44 62 84" << 15;
        QTest::newRow("card 62: C5 redrawn three times")
            << 62 << "3 20 42 68 81 / 14 34 56 70 87 / 2 29 43 65 84" << 18;
    }
    void startUpSeries()
    {
        QFETCH(int, cardNumber);
        QFETCH(QString, expected);
        QFETCH(int, draws);
        CardRandom random;
        for (int n = 1; n < cardNumber; ++n)
            drawCard(random, (n - 1) % 4 + 1, n);
        const std::uint64_t before = random.state();
        const Card card = drawCard(random, (cardNumber - 1) % 4 + 1, cardNumber);
        QCOMPARE(rows(card), expected);
        QCOMPARE(card.number, cardNumber);
        QCOMPARE(random.state(), RandomJump::ofSteps(std::uint64_t(draws)).apply(before));
    }

    void collisionRule_data()
    {
        QTest::addColumn<int>("drawn");
        QTest::addColumn<int>("above");
        QTest::addColumn<int>("bound");
        QTest::addColumn<int>("expected");
        QTest::newRow("different values stay") << 25 << 24 << 29 << 25;
        QTest::newRow("equal below the bound moves up") << 24 << 24 << 29 << 25;
        QTest::newRow("equal at the bound moves down") << 9 << 9 << 9 << 8;
        QTest::newRow("B5 = A5 = 88 moves up") << 88 << 88 << 89 << 89;
        QTest::newRow("B5 = A5 = 89 moves down") << 89 << 89 << 89 << 88;
        QTest::newRow("B5 = A5 = 90 moves down to 89") << 90 << 90 << 89 << 89;
    }
    void collisionRule()
    {
        QFETCH(int, drawn);
        QFETCH(int, above);
        QFETCH(int, bound);
        QFETCH(int, expected);
        QCOMPARE(detail::moveOffAbove(drawn, above, bound), expected);
    }

    // Over many cards every cell keeps to its column and the rules between cells hold.
    void valuesStayInTheirColumns()
    {
        CardRandom random;
        random.seed(20261231);
        for (int n = 0; n < 200000; ++n) {
            const int slot = n % 4 + 1;
            const Card c = drawCard(random, slot, n);
            for (int k = 0; k < 4; ++k) {
                const int low = k == 0 ? 1 : 20 * k;
                const int high = k == 0 ? 9 : 20 * k + 9;
                QVERIFY(c.rowA[k] >= low && c.rowA[k] <= high);
                QVERIFY(c.rowC[k] >= low && c.rowC[k] <= high);
                QVERIFY(c.rowA[k] != c.rowC[k]);
                QVERIFY(c.rowB[k] >= 10 + 20 * k && c.rowB[k] <= 19 + 20 * k);
            }
            QVERIFY(slot == 2 ? c.rowA[4] >= 80 && c.rowA[4] <= 89 : c.rowA[4] >= 81 && c.rowA[4] <= 90);
            QVERIFY(c.rowB[4] >= 81 && c.rowB[4] <= 90 && c.rowB[4] != c.rowA[4]);
            QVERIFY(c.rowC[4] >= 81 && c.rowC[4] <= 90 && c.rowC[4] != c.rowA[4] && c.rowC[4] != c.rowB[4]);
        }
    }

    // Skipping a card must move the random source exactly as drawing it does.
    void skippingFollowsTheDraws()
    {
        CardSkipper skipper;
        for (std::uint32_t seed : {1u, 0u, 7u, 1000000000u, 0xFFFFFFFFu}) {
            CardRandom drawn;
            drawn.seed(seed);
            std::uint64_t skipped = drawn.state();
            for (int n = 0; n < 100000; ++n) {
                const int slot = n % 4 + 1;
                drawCard(drawn, slot, n);
                skipped = skipper.skipCard(skipped, slot);
                QCOMPARE(skipped, drawn.state());
            }
        }
        CardRandom drawn;
        for (int n = 0; n < 4 * 1000; ++n)
            drawCard(drawn, n % 4 + 1, n);
        QCOMPARE(skipper.skipSets(CardRandom().state(), 1000), drawn.state());
        QCOMPARE(skipper.skipSets(CardRandom().state(), 0), CardRandom().state());
    }
};

QTEST_GUILESS_MAIN(TestDrawCard)
#include "tst_draw_card.moc"
