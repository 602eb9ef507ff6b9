// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "base/program_error.h"
#include "card/batch_run.h"
#include "card/card_cursor.h"
#include "card/run_origin.h"
#include "window_series.h"

#include <QTest>

using namespace zarneko;

// Each test builds a RunOrigin, either directly or from a WindowSeries, and checks that
// replayedSets makes the same cards again, card for card. It also checks that fixedSeries() is
// true only when the run draws on the series' own states.
class TestRunOrigin : public QObject
{
    Q_OBJECT

private slots:
    // A run of the fixed series is its cards under their own numbers.
    void fixedSeriesRun_data()
    {
        QTest::addColumn<qint64>("firstCard");
        QTest::addColumn<qint64>("sets");
        QTest::newRow("from card 1") << qint64(1) << qint64(25);
        QTest::newRow("continued from 101") << qint64(101) << qint64(25);
        // This run starts at card 1,048,569. With 4 sets of 4 cards it ends at 1,048,584, so it
        // crosses card 4·262144.
        QTest::newRow("past a checkpoint") << qint64(4 * 262144 - 7) << qint64(4);
        // A single set from kLastCardNumber − 3 ends exactly on kLastCardNumber, since lastCard is
        // firstCard + 4·1 − 1.
        QTest::newRow("the last set") << qint64(kLastCardNumber - 3) << qint64(1);
    }
    void fixedSeriesRun()
    {
        QFETCH(qint64, firstCard);
        QFETCH(qint64, sets);
        const RunOrigin origin = RunOrigin::ofFixedSeries(firstCard, sets);
        QVERIFY(origin.fixedSeries());
        // Each set holds four cards. For example, 101 with 25 sets gives 101 + 100 − 1 = 200.
        QCOMPARE(origin.lastCard(), firstCard + 4 * sets - 1);
        // The cursor walks the plain series one card at a time from firstCard. The replayed sets,
        // flattened in order, must match it card for card.
        CardCursor cursor {firstCard};
        for (const CardSet &set : replayedSets(origin))
            for (const Card &card : set)
                QCOMPARE(card, cursor.next());
    }

    // What the window's series made since a mark is made again card for card,
    // with and without "Rand", and only an unseeded run on the series' own
    // states counts as the fixed series.
    void windowRunReplaysExactly_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("run");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("fixed series from the start") << QByteArray() << QByteArray("fff") << true;
        QTest::newRow("fixed series continued") << QByteArray("ff") << QByteArray("ffff") << true;
        QTest::newRow("rand within one second") << QByteArray() << QByteArray("Rrrr") << false;
        QTest::newRow("rand, a new second every set") << QByteArray("f") << QByteArray("RRRR") << false;
        QTest::newRow("rand in a second already used") << QByteArray("R") << QByteArray("rr") << false;
        // An unticked set after a "Rand" set draws from the state the seeding left, so the run is
        // off the fixed series even without seeding itself.
        QTest::newRow("unticked after rand: off the series") << QByteArray("R") << QByteArray("ff") << false;
        QTest::newRow("rand, then unticked, then rand") << QByteArray() << QByteArray("RffrRf") << false;
        // An empty run after two fixed sets still counts as the fixed series and replays to
        // nothing.
        QTest::newRow("no sets") << QByteArray("ff") << QByteArray() << true;
    }
    void windowRunReplaysExactly()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, run);
        QFETCH(bool, fixed);
        WindowSeries f;
        f.makeSets(before);
        // The mark is taken after the "before" sets, so the origin covers only `run`. With "ff"
        // before, the run starts at card 4·2 + 1 = 9.
        const CardSeries::Mark mark = f.series.mark();
        const std::vector<CardSet> made = f.makeSets(run);
        const RunOrigin origin = f.series.originSince(mark);
        QCOMPARE(origin.firstCard, 4 * before.size() + 1);
        QCOMPARE(origin.sets, run.size());
        QCOMPARE(origin.fixedSeries(), fixed);
        // The replay must reproduce seeded sets as well, so the origin has to carry every seeding
        // made during the run.
        QVERIFY(replayedSets(origin) == made);
        // lastSetOrigin replays only the final set. It is checked only when a set was made.
        if (!made.empty())
            QVERIFY(replayedSets(f.series.lastSetOrigin()) == std::vector<CardSet> {made.back()});
    }

    // A batch's sets are made again from where the series stood before it,
    // its seedings included, also for the sets it only skipped; checked
    // against the records it logged and the set it left on screen.
    void batchReplaysExactly_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("rand");
        QTest::addColumn<int>("readsPerSecond");
        QTest::addColumn<QByteArray>("count");
        // `count` is a card count: "100" gives 25 sets. "40000" gives 10,000 sets, far more than
        // the log has rows.
        QTest::newRow("fixed series") << QByteArray() << false << 0 << QByteArray("100");
        QTest::newRow("after single sets") << QByteArray("ff") << false << 0 << QByteArray("100");
        QTest::newRow("rand in one second") << QByteArray() << true << 0 << QByteArray("100");
        QTest::newRow("rand, seconds passing") << QByteArray("R") << true << 7 << QByteArray("400");
        QTest::newRow("rand, sets beyond the log") << QByteArray() << true << 3 << QByteArray("40000");
        QTest::newRow("fixed, sets beyond the log") << QByteArray() << false << 0 << QByteArray("40000");
    }
    void batchReplaysExactly()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, rand);
        QFETCH(int, readsPerSecond);
        QFETCH(QByteArray, count);
        WindowSeries f;
        f.makeSets(before);
        // rand and readsPerSecond are set after the "before" sets, which choose rand per step
        // themselves. A nonzero readsPerSecond then moves the clock during the batch.
        f.rand = rand;
        f.readsPerSecond = readsPerSecond;
        f.batch.run(count.toStdString());
        QVERIFY(f.batch.lastBatch());
        const RunOrigin &origin = *f.batch.lastBatch();
        QCOMPARE(origin.firstCard, 4 * before.size() + 1);
        QCOMPARE(origin.sets, count.toLongLong() / 4);
        QCOMPARE(origin.fixedSeries(), !rand);
        // With the clock advancing every few reads, a "Rand" batch seeds more than once, so its
        // origin must hold several seedings.
        if (rand && readsPerSecond != 0)
            QVERIFY(origin.seedings.size() > 1);

        const std::vector<CardSet> sets = replayedSets(origin);
        QCOMPARE(std::int64_t(sets.size()), origin.sets);
        for (std::size_t k = 0; k < sets.size(); ++k) {
            // Only the fourth card of each set is compared with the log.
            const Card &logged = sets[k][3];
            // For set k, the card number is expected at row 4k + 3 and row C at row 4k + 4. Set 0
            // therefore uses rows 3 and 4.
            const int row = int(4 * k + 2);
            // The loop stops once the rows would pass CardLog::kRows. Sets beyond the log are
            // checked only through their count and the screen.
            if (row + 2 >= CardLog::kRows)
                break;
            // Only the row's leading characters, as many as the number's decimal digits, are
            // compared.
            QCOMPARE(f.log.row(row + 1).substr(0, std::to_string(logged.number).size()), std::to_string(logged.number));
            QCOMPARE(f.log.row(row + 2),
                "|" + std::to_string(logged.rowC[0]) + "|" + std::to_string(logged.rowC[1]) + "|"
                    + std::to_string(logged.rowC[2]) + "|" + std::to_string(logged.rowC[3]) + "|"
                    + std::to_string(logged.rowC[4]));
        }
        // The screen keeps the batch's last set. Each slot shows rows A, B and C as numbers, each
        // followed by a space, and then the card number.
        for (int slot = 1; slot <= 4; ++slot) {
            const Card &card = sets.back()[std::size_t(slot - 1)];
            std::string shown;
            for (const CardRow *row : {&card.rowA, &card.rowB, &card.rowC})
                for (int n : *row)
                    shown += std::to_string(n) + " ";
            QCOMPARE(f.targets.shown(slot), shown + std::to_string(card.number));
        }
    }

    // A page range of a run's sheets holds exactly those sets of the run.
    void partOfARun_data()
    {
        QTest::addColumn<bool>("rand");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("count");
        QTest::newRow("fixed, the middle") << false << 3 << 4;
        QTest::newRow("rand, from the start") << true << 0 << 2;
        QTest::newRow("rand, after a seeding") << true << 5 << 3;
        QTest::newRow("rand, the last set") << true << 9 << 1;
    }
    void partOfARun()
    {
        QFETCH(bool, rand);
        QFETCH(int, from);
        QFETCH(int, count);
        WindowSeries f;
        const CardSeries::Mark mark = f.series.mark();
        // In "RrrRrRRrrr" seedings fall on sets 0, 3, 5 and 6. A part from set 5 or set 9 must
        // start from those seeded states, not from the series.
        const std::vector<CardSet> made = f.makeSets(rand ? "RrrRrRRrrr" : "ffffffffff");
        const RunOrigin part = f.series.originSince(mark).part(from, count);
        // The part's first card follows from its first set: from 3 gives card 4·3 + 1 = 13.
        QCOMPARE(part.firstCard, 4 * from + 1);
        QCOMPARE(part.fixedSeries(), !rand);
        QVERIFY(replayedSets(part) == std::vector<CardSet>(made.begin() + from, made.begin() + from + count));
    }

    // A count that is not a number throws ProgramError and records no batch. "3" cards make zero
    // whole sets, yet that batch is still recorded.
    void noBatchBeforeTheFirst()
    {
        WindowSeries f;
        QVERIFY(!f.batch.lastBatch());
        QVERIFY_THROWS_EXCEPTION(ProgramError, f.batch.run("zehir"));
        QVERIFY(!f.batch.lastBatch());
        f.batch.run("3");
        QCOMPARE(f.batch.lastBatch()->sets, 0);
    }
};

QTEST_GUILESS_MAIN(TestRunOrigin)
#include "tst_run_origin.moc"
