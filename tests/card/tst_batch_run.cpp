// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "base/program_error.h"
#include "card/batch_run.h"
#include "card/card_cursor.h"
#include "card/draw_card.h"
#include "window_series.h"

#include <QTest>

using namespace zarneko;

namespace {

std::string rowText(const CardRow &row)
{
    std::string out;
    for (int n : row) {
        out += '|';
        out += std::to_string(n);
    }
    return out;
}

// What the log shows for a card: its three rows, the number on the middle one.
void expectRecord(const RecordingLog &log, int firstRow, const Card &card)
{
    QCOMPARE(log.row(firstRow), rowText(card.rowA));
    QCOMPARE(log.row(firstRow + 1), std::to_string(card.number) + rowText(card.rowB));
    QCOMPARE(log.row(firstRow + 2), rowText(card.rowC));
}

// Draws the start-up series card by card, the way single sets do.
std::vector<Card> plainSeries(int cards)
{
    CardRandom random;
    std::vector<Card> out;
    for (int n = 1; n <= cards; ++n)
        out.push_back(drawCard(random, (n - 1) % 4 + 1, n));
    return out;
}

} // namespace

class TestBatchRun : public QObject
{
    Q_OBJECT

private slots:
    void countsThatMakeNoSet_data()
    {
        QTest::addColumn<QByteArray>("count");
        QTest::newRow("0") << QByteArray("0");
        QTest::newRow("3") << QByteArray("3");
        QTest::newRow("-3") << QByteArray("-3");
        QTest::newRow("-100") << QByteArray("-100");
    }
    void countsThatMakeNoSet()
    {
        QFETCH(QByteArray, count);
        WindowSeries f;
        f.batch.run(count.toStdString());
        QCOMPARE(f.series.cardCounter(), 0);
        QCOMPARE(f.log.writes, 0);
        QCOMPARE(f.batch.logRowCounter(), 0);
        QVERIFY(f.targets.journal.empty());
        QCOMPARE(f.batch.batchSetCount(), count.toInt() / 4);
    }

    void countsOf4And7MakeOneSet_data()
    {
        QTest::addColumn<QByteArray>("count");
        QTest::newRow("4") << QByteArray("4");
        QTest::newRow("7") << QByteArray("7");
        QTest::newRow("space then 4") << QByteArray(" 4");
        QTest::newRow("$4") << QByteArray("$4");
    }
    void countsOf4And7MakeOneSet()
    {
        QFETCH(QByteArray, count);
        WindowSeries f;
        f.batch.run(count.toStdString());
        const auto cards = plainSeries(4);
        QCOMPARE(f.series.cardCounter(), 4);
        expectRecord(f.log, 2, cards[3]);
        QCOMPARE(f.log.cells.size(), std::size_t(16));
        QCOMPARE(f.log.row(1), "|||||");
        QCOMPARE(f.targets.shown(1), "2 24 46 64 83 13 36 54 76 82 5 25 40 62 84 1");
        QCOMPARE(f.batch.logRowCounter(), 3);
        QCOMPARE(f.batch.batchIndex(), 2);
    }

    // Two batches of 100: the second continues below the first, with the same
    // one-row gaps, instead of writing over it.
    void twoBatchesOf100()
    {
        WindowSeries f;
        f.batch.run("100");
        f.batch.run("100");
        const auto cards = plainSeries(200);
        QCOMPARE(f.series.cardCounter(), 200);
        QCOMPARE(f.batch.logRowCounter(), 150);
        QCOMPARE(f.batch.batchSetCount(), 25);
        QCOMPARE(f.batch.batchIndex(), 26);
        for (int j = 1; j <= 50; ++j) {
            expectRecord(f.log, 4 * j - 2, cards[std::size_t(4 * j - 1)]);
            QCOMPARE(f.log.row(4 * j - 3), "|||||");
        }
        QCOMPARE(f.log.row(3).substr(0, 2), "4|");
        QCOMPARE(f.log.row(199).substr(0, 4), "200|");
        QCOMPARE(f.log.cells.size(), std::size_t(50 * 16));
        // The last set is what the displays show.
        QCOMPARE(f.targets.shown(4).substr(f.targets.shown(4).rfind(' ') + 1), "200");
    }

    void singleSetThenBatchOf8()
    {
        WindowSeries f;
        f.series.makeCardSet();
        f.batch.run("8");
        const auto cards = plainSeries(12);
        expectRecord(f.log, 2, cards[7]);
        expectRecord(f.log, 6, cards[11]);
        QCOMPARE(f.series.cardCounter(), 12);
    }

    void failedConversionChangesNothing()
    {
        WindowSeries f;
        f.batch.run("4");
        const auto before = f.log.cells;
        const std::string shown = f.targets.shown(3);
        try {
            f.batch.run("8 ");
            QFAIL("no failure");
        } catch (const ProgramError &error) {
            QCOMPARE(std::string(error.what()), "'8 ' is not a valid integer value");
        }
        QCOMPARE(f.series.cardCounter(), 4);
        QCOMPARE(f.batch.logRowCounter(), 3);
        QCOMPARE(f.log.cells, before);
        QCOMPARE(f.targets.shown(3), shown);
        f.batch.run("4"); // and the series goes on where it was
        expectRecord(f.log, 6, plainSeries(8)[7]);
    }

    // Only the first 250 records fit in the log's 1000 rows: the 250th shows
    // two of its lines, nothing after it is written.
    void rowsPastTheLogAreNotWritten()
    {
        WindowSeries f;
        f.batch.run("1000");
        QCOMPARE(f.series.cardCounter(), 1000);
        QCOMPARE(f.batch.logRowCounter(), 750);
        const auto cards = plainSeries(1000);
        QCOMPARE(f.log.row(998), rowText(cards[999].rowA));
        QCOMPARE(f.log.row(999), "1000" + rowText(cards[999].rowB));
        for (const auto &[cell, text] : f.log.cells)
            QVERIFY(cell.first >= 1 && cell.first < 1000);
        f.batch.run("100");
        QCOMPARE(f.log.cells.size(), std::size_t(249 * 16 + 11));
        QCOMPARE(f.batch.logRowCounter(), 825);
    }

    // A batch that skips most of its sets (on two threads, at this size) must
    // end exactly where drawing every card ends.
    void largeBatchEqualsDrawingEveryCard()
    {
        WindowSeries f;
        f.series.makeCardSet();
        f.batch.run("6000000");
        CardRandom reference;
        Card last;
        for (int n = 1; n <= 6000004; ++n)
            last = drawCard(reference, (n - 1) % 4 + 1, n);
        QCOMPARE(f.series.cardCounter(), 6000004);
        QCOMPARE(f.series.currentCard(), last);
        QCOMPARE(f.random.state(), reference.state());
        QCOMPARE(f.batch.logRowCounter(), 4500000);
        QCOMPARE(f.batch.batchIndex(), 1500001);
        const auto cards = plainSeries(1004);
        for (int j = 1; j <= 249; ++j)
            expectRecord(f.log, 4 * j - 2, cards[std::size_t(4 * j + 3)]);
        std::string lastRows;
        for (const CardRow *row : {&last.rowA, &last.rowB, &last.rowC})
            for (int n : *row) {
                lastRows += std::to_string(n);
                lastRows += ' ';
            }
        QCOMPARE(f.targets.shown(4), lastRows + "6000004");
        // And the next single set goes on from there.
        f.series.makeCardSet();
        QCOMPARE(f.targets.shown(1).substr(0, f.targets.shown(1).find(' ')),
            std::to_string(drawCard(reference, 1, 0).rowA[0]));
    }

    // The largest count after one set: card numbers count on past 32 bits,
    // and the set left on screen is the fixed series' own cards there.
    void largestBatchAfterOneSet()
    {
        WindowSeries f;
        f.series.makeCardSet();
        f.batch.run("2147483647");
        QCOMPARE(f.series.cardCounter(), Q_INT64_C(2147483648));
        QCOMPARE(f.batch.logRowCounter(), Q_INT64_C(3) * 536870911);
        for (int slot = 1; slot <= 4; ++slot) {
            const CardNumber number = CardNumber(2147483644) + slot;
            const Card expected = CardCursor::card(number);
            std::string text;
            for (const CardRow *row : {&expected.rowA, &expected.rowB, &expected.rowC})
                for (int n : *row)
                    text += std::to_string(n) + ' ';
            QCOMPARE(f.targets.shown(slot), text + std::to_string(number));
        }
        QCOMPARE(f.series.currentCard(), CardCursor::card(2147483648));
        expectRecord(f.log, 2, CardCursor::card(8));
        expectRecord(f.log, 994, CardCursor::card(4 * 249 + 4));
    }

    // The log's rows run on with 64-bit counts: however many sets are
    // logged, a record past row 999 never comes back into view.
    void farRecordsStayOutOfView()
    {
        WindowSeries f;
        f.batch.run("2147483647");
        const auto cells = f.log.cells;
        f.batch.run("2147483647");
        f.batch.run("2147483647");
        QCOMPARE(f.batch.logRowCounter(), Q_INT64_C(9) * 536870911);
        QCOMPARE(f.series.cardCounter(), Q_INT64_C(3) * 2147483644);
        QCOMPARE(f.log.cells, cells);
        QCOMPARE(f.series.currentCard(), CardCursor::card(Q_INT64_C(3) * 2147483644));
    }

    // A batch that would pass the last card number makes no set at all.
    void noBatchPastTheLastCardNumber()
    {
        WindowSeries f;
        f.series.advanceUnseen(kLastCardNumber - 8, Card {});
        const std::string shown = f.targets.shown(4);
        QVERIFY_THROWS_EXCEPTION(ProgramError, f.batch.run("12"));
        QCOMPARE(f.series.cardCounter(), kLastCardNumber - 8);
        QCOMPARE(f.batch.logRowCounter(), 0);
        QCOMPARE(f.batch.batchSetCount(), 0);
        QVERIFY(f.log.cells.empty());
        QCOMPARE(f.targets.shown(4), shown);
        f.batch.run("8");
        QCOMPARE(f.series.cardCounter(), kLastCardNumber);
        QCOMPARE(f.log.row(7), std::to_string(kLastCardNumber) + rowText(f.series.currentCard().rowB));
    }

    // With "Rand" every set starts from the clock, but a second already used
    // is not used again: a batch inside one second continues one series.
    void randBatchWithinOneSecond()
    {
        WindowSeries f;
        f.rand = true;
        f.batch.run("12");
        CardRandom reference;
        reference.seed(std::uint32_t(f.now));
        std::vector<Card> cards;
        for (int n = 1; n <= 12; ++n)
            cards.push_back(drawCard(reference, (n - 1) % 4 + 1, n));
        expectRecord(f.log, 2, cards[3]);
        expectRecord(f.log, 6, cards[7]);
        expectRecord(f.log, 10, cards[11]);
        QVERIFY(f.clockReads >= 4);
    }

    void randIsSeededEvenWhenTheCountFails()
    {
        WindowSeries f;
        f.rand = true;
        f.random.next31();
        QVERIFY_THROWS_EXCEPTION(ProgramError, f.batch.run("x"));
        CardRandom reference;
        reference.seed(std::uint32_t(f.now));
        QCOMPARE(f.random.state(), reference.state());
    }

    // With "Rand" the skipped sets walk the clock's series, never the fixed
    // series' checkpoints: a long batch inside one second ends where drawing
    // every card from that second's seed ends.
    void randLargeBatchWithinOneSecond()
    {
        WindowSeries f;
        f.rand = true;
        f.batch.run("4000000");
        CardRandom reference;
        reference.seed(std::uint32_t(f.now));
        Card last;
        for (int n = 1; n <= 4'000'000; ++n)
            last = drawCard(reference, (n - 1) % 4 + 1, n);
        QCOMPARE(f.series.currentCard(), last);
        QCOMPARE(f.random.state(), reference.state());
    }

    void randLargeBatchReseedsOnANewSecond()
    {
        WindowSeries f;
        f.rand = true;
        int reads = 0;
        CardRandom random([&] { return std::int64_t(1797292800 + (++reads > 100 ? 1 : 0)); });
        CardSeries series(random, [] { return true; });
        RecordingLog log;
        BatchRun batch(series, log);
        batch.run("4000000");
        QCOMPARE(series.cardCounter(), 4000000);
        QVERIFY(reads > 100); // the clock is looked at while sets are skipped
    }
};

QTEST_GUILESS_MAIN(TestBatchRun)
#include "tst_batch_run.moc"
