// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/parallel_skip.h"

#include <QTest>

using namespace zarneko;

Q_DECLARE_METATYPE(zarneko::ParallelSkip::Path)

class TestParallelSkip : public QObject
{
    Q_OBJECT

private slots:
    // The two-thread skip must end exactly where one walk through every set
    // ends, and each row must take the path it names: a skip whose second
    // thread never ran, or whose walks never met, would end right as well.
    void endsWhereOneWalkEnds_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<quint64>("sets");
        QTest::addColumn<quint64>("notedStarts");
        QTest::addColumn<quint64>("endSpread");
        QTest::addColumn<ParallelSkip::Path>("path");
        const ParallelSkip::Limits standard;
        const quint64 noted = standard.notedStartSets;
        const quint64 spread = standard.endSpreadSets;
        QTest::newRow("start-up series, a few million sets")
            << 1u << quint64(3'000'001) << noted << spread << ParallelSkip::Path::WalksMet;
        QTest::newRow("seed 0") << 0u << quint64(2'500'000) << noted << spread << ParallelSkip::Path::WalksMet;
        QTest::newRow("largest seed") << 0xFFFFFFFFu << quint64(2'000'000) << noted << spread
                                      << ParallelSkip::Path::WalksMet;
        // Too few noted starts to meet at: this thread walks the rest alone.
        QTest::newRow("walks never meet")
            << 7u << quint64(2'000'000) << quint64(1) << quint64(4096) << ParallelSkip::Path::WalkedAlone;
        // They meet, but further apart than the noted end states reach.
        QTest::newRow("met too far apart")
            << 9u << quint64(2'000'000) << quint64(1 << 16) << quint64(1) << ParallelSkip::Path::WalkedAlone;
        QTest::newRow("below the two-thread size")
            << 1u << quint64(1000) << noted << spread << ParallelSkip::Path::OneThread;
    }
    void endsWhereOneWalkEnds()
    {
        QFETCH(quint32, seed);
        QFETCH(quint64, sets);
        QFETCH(quint64, notedStarts);
        QFETCH(quint64, endSpread);
        QFETCH(ParallelSkip::Path, path);
        CardRandom random;
        random.seed(seed);
        ParallelSkip::Limits limits;
        limits.minimumSets = 1 << 20;
        limits.notedStartSets = notedStarts;
        limits.endSpreadSets = endSpread;
        const CardSkipper oneWalk;
        const ParallelSkip::Skipped skipped = ParallelSkip(limits).skip(random.state(), sets);
        QCOMPARE(skipped.state, oneWalk.skipSets(random.state(), sets));
        QCOMPARE(skipped.path, path);
    }

    // The guess for the second half's start is the average path of a set.
    void averageDrawsPerSet()
    {
        const CardSkipper skipper;
        CardRandom random;
        const std::uint64_t start = random.state();
        const std::uint64_t sets = 400'000;
        const std::uint64_t end = skipper.skipSets(start, sets);
        // Find how many draws the walk took by stepping one draw at a time from
        // the guess until the true end state turns up nearby.
        const std::uint64_t guess = ParallelSkip::expectedDraws(sets);
        std::uint64_t state = RandomJump::ofSteps(guess - 5000).apply(start);
        std::int64_t off = -5000;
        while (state != end && off < 5000) {
            state = RandomJump::ofSteps(1).apply(state);
            ++off;
        }
        QVERIFY2(state == end, "the walk ended more than 5000 draws from its expected length");
    }
};

QTEST_GUILESS_MAIN(TestParallelSkip)
#include "tst_parallel_skip.moc"
