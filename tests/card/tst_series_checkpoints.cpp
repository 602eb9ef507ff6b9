// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/card_cursor.h"
#include "card/card_skip.h"
#include "card/draw_card.h"
#include "card/series_checkpoints.h"

#include <QTest>

#include <atomic>
#include <thread>

using namespace zarneko;

class TestSeriesCheckpoints : public QObject
{
    Q_OBJECT

private slots:
    // The first checkpoints against drawing every card.
    void firstCheckpointsAreTheDrawnSeries()
    {
        CardRandom random;
        QCOMPARE(seriesCheckpoints()[0], random.state());
        for (std::uint64_t card = 0; card < kSetsPerCheckpoint * kSlotsPerSet; ++card)
            drawCard(random, int(card % kSlotsPerSet) + 1, 0);
        QCOMPARE(seriesCheckpoints()[1], random.state());
    }

    // Every checkpoint is the walk of the checkpoint's sets from the one before,
    // so the whole table is the walk from start-up. Checked on two threads.
    void everyCheckpointFollowsFromTheOneBefore()
    {
        const auto checkpoints = seriesCheckpoints();
        QVERIFY(checkpoints.size() * kSetsPerCheckpoint > std::uint64_t(kLastCardNumber) / kSlotsPerSet);
        std::atomic<std::size_t> wrong {0};
        const auto check = [&](std::size_t from) {
            const CardSkipper skipper;
            for (std::size_t k = from; k + 1 < checkpoints.size(); k += 2) {
                if (skipper.skipSets(checkpoints[k], kSetsPerCheckpoint) != checkpoints[k + 1] && wrong == 0)
                    wrong = k + 1;
            }
        };
        std::thread other(check, 1);
        check(0);
        other.join();
        QCOMPARE(wrong.load(), std::size_t(0));
    }

    void fixedSeriesState_data()
    {
        QTest::addColumn<quint64>("set");
        QTest::newRow("first") << quint64(0);
        QTest::newRow("second") << quint64(1);
        QTest::newRow("before a checkpoint") << quint64(kSetsPerCheckpoint - 1);
        QTest::newRow("at a checkpoint") << quint64(kSetsPerCheckpoint);
        QTest::newRow("after a checkpoint") << quint64(kSetsPerCheckpoint + 1);
        QTest::newRow("between checkpoints") << quint64(3 * kSetsPerCheckpoint + 12345);
    }
    void fixedSeriesState()
    {
        QFETCH(quint64, set);
        QCOMPARE(zarneko::fixedSeriesState(set), CardSkipper().skipSets(CardRandom().state(), set));
    }

    // Skipping along the series ends where walking every set ends, whether
    // the state is the fixed series' own there or not.
    void skipSetsAlongSeries_data()
    {
        QTest::addColumn<quint64>("state");
        QTest::addColumn<quint64>("position");
        QTest::addColumn<quint64>("sets");
        const quint64 apart = kSetsPerCheckpoint;
        const auto onSeries = [](quint64 position) { return quint64(zarneko::fixedSeriesState(position)); };
        CardRandom other;
        other.seed(7);
        QTest::newRow("fixed series from the start, across checkpoints") << onSeries(0) << quint64(0) << 5 * apart + 17;
        QTest::newRow("fixed series from between checkpoints") << onSeries(apart + 100) << apart + 100 << 3 * apart;
        QTest::newRow("fixed series, ends at a checkpoint") << onSeries(5) << quint64(5) << 2 * apart - 5;
        QTest::newRow("fixed series, short of the next checkpoint") << onSeries(7) << quint64(7) << apart - 8;
        QTest::newRow("another series") << quint64(other.state()) << quint64(0) << 3 * apart;
        QTest::newRow("fixed series, told the wrong position") << onSeries(0) << quint64(3) << 2 * apart;
        const quint64 last = quint64(seriesCheckpoints().size() - 1) * apart;
        QTest::newRow("past the last checkpoint") << onSeries(last - 10) << last - 10 << quint64(30);
    }
    void skipSetsAlongSeries()
    {
        QFETCH(quint64, state);
        QFETCH(quint64, position);
        QFETCH(quint64, sets);
        QCOMPARE(
            zarneko::skipSetsAlongSeries(ParallelSkip(), state, position, sets), CardSkipper().skipSets(state, sets));
    }
};

QTEST_APPLESS_MAIN(TestSeriesCheckpoints)
#include "tst_series_checkpoints.moc"
