// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/card_random.h"

#include <QTest>

using namespace zarneko;

class TestCardRandom : public QObject
{
    Q_OBJECT

private slots:
    void startUpState()
    {
        CardRandom random;
        QCOMPARE(random.low(), 22695478u);
        QCOMPARE(random.high(), 0u);
    }

    void series_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<quint32>("lowAfterSeed");
        QTest::addColumn<QList<int>>("draws");
        QTest::newRow("seed 1, the start-up series")
            << 1u << 22695478u << QList<int> {1410184549, 672584604, 1915668986, 576821944, 167078712};
        QTest::newRow("seed 0") << 0u << 1u << QList<int> {346};
        QTest::newRow("seed 1000000000") << 1000000000u << 2224542209u << QList<int> {892468699, 1896159423, 156159598};
    }
    void series()
    {
        QFETCH(quint32, seed);
        QFETCH(quint32, lowAfterSeed);
        QFETCH(QList<int>, draws);
        CardRandom random;
        random.next31(); // whatever came before, seeding replaces it
        random.seed(seed);
        QCOMPARE(random.low(), lowAfterSeed);
        QCOMPARE(random.high(), 0u);
        for (int expected : draws)
            QCOMPARE(random.next31(), expected);
    }

    void seedZeroMovesBothWords()
    {
        CardRandom random;
        random.seed(0);
        random.next31();
        QCOMPARE(random.high(), 346u);
        QCOMPARE(random.low(), 20022u);
    }

    void below_data()
    {
        QTest::addColumn<int>("bound");
        QTest::addColumn<int>("expected");
        // The first draw from start-up is 1410184549.
        QTest::newRow("below 10") << 10 << 9;
        QTest::newRow("below 9") << 9 << 1;
        QTest::newRow("negative bound uses its size") << -10 << 9;
        QTest::newRow("most negative bound") << int(INT32_MIN) << 1410184549;
        QTest::newRow("below 1") << 1 << 0;
    }
    void below()
    {
        QFETCH(int, bound);
        QFETCH(int, expected);
        CardRandom random;
        QCOMPARE(random.below(bound), expected);
    }

    void belowZeroDoesNotMove()
    {
        CardRandom random;
        QCOMPARE(random.below(0), 0);
        QCOMPARE(random.low(), 22695478u);
        QCOMPARE(random.next31(), 1410184549);
    }

    void reseedingWithOneRepeatsTheSeries()
    {
        CardRandom random;
        for (int i = 0; i < 1000; ++i)
            random.next31();
        random.seed(1);
        QCOMPARE(random.next31(), 1410184549);
        QCOMPARE(random.next31(), 672584604);
    }

    void clockSeedUsesWholeSecondsModulo2To32_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("a day in 2026") << qint64(1797292800) << 1797292800u;
        QTest::newRow("after 2106 wraps") << (qint64(1) << 32) + 5 << 5u;
        QTest::newRow("before 1970") << qint64(-1) << 0xFFFFFFFFu;
    }
    void clockSeedUsesWholeSecondsModulo2To32()
    {
        QFETCH(qint64, seconds);
        QFETCH(quint32, seed);
        CardRandom fromClock([&] { return std::int64_t(seconds); });
        fromClock.seedFromClock();
        CardRandom seeded;
        seeded.seed(seed);
        QCOMPARE(fromClock.state(), seeded.state());
    }

    // Two clock seedings in one second would restart the same numbers; the
    // second one is skipped so the series goes on. A new second seeds afresh.
    void clockSeedingWithinOneSecondContinues()
    {
        std::int64_t now = 1797292800;
        CardRandom random([&] { return now; });
        random.seedFromClock();
        const int first = random.next31();
        random.seedFromClock();
        const int second = random.next31();
        QVERIFY(first != second);

        CardRandom reference;
        reference.seed(std::uint32_t(now));
        QCOMPARE(reference.next31(), first);
        QCOMPARE(reference.next31(), second);

        ++now;
        random.seedFromClock();
        reference.seed(std::uint32_t(now));
        QCOMPARE(random.next31(), reference.next31());
    }

    void jumpEqualsSteps_data()
    {
        QTest::addColumn<quint64>("steps");
        for (quint64 steps : {0ull, 1ull, 2ull, 15ull, 16ull, 1000ull, 65537ull})
            QTest::newRow(qPrintable(QString::number(steps))) << steps;
    }
    void jumpEqualsSteps()
    {
        QFETCH(quint64, steps);
        CardRandom stepped;
        for (quint64 i = 0; i < steps; ++i)
            stepped.next31();
        QCOMPARE(RandomJump::ofSteps(steps).apply(CardRandom().state()), stepped.state());
    }
};

QTEST_GUILESS_MAIN(TestCardRandom)
#include "tst_card_random.moc"
