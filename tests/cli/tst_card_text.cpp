// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "cli/card_check.h"
#include "cli/card_text.h"

#include <QTest>

using namespace zarneko;

namespace {

// Card 6 of the fixed series: slot 2, A5 of 80, C5 of 90.
const Card kCard6 {{9, 20, 46, 64, 80}, {17, 34, 54, 79, 81}, {8, 21, 44, 60, 90}, 6};

} // namespace

// Each slot compares the text or vectors that the card functions return for kCard6, or for a plain
// count, with what its rows expect.
class TestCardText : public QObject
{
    Q_OBJECT

private slots:
    // Each number in the column of its tens, 80 and 90 both in the last one.
    void gridPutsNumbersInTheirColumns()
    {
        // Every cell is four characters wide, with the number right-aligned and one space after
        // it. In the top row 9 takes the first column and 80 the ninth, and in the second row 81
        // also takes the ninth, so each row leaves four of its nine cells blank.
        QCOMPARE(cardGrid(kCard6),
            QStringLiteral("┌────┬────┬────┬────┬────┬────┬────┬────┬────┐\n"
                           "│  9 │    │ 20 │    │ 46 │    │ 64 │    │ 80 │\n"
                           "├────┼────┼────┼────┼────┼────┼────┼────┼────┤\n"
                           "│    │ 17 │    │ 34 │    │ 54 │    │ 79 │ 81 │\n"
                           "├────┼────┼────┼────┼────┼────┼────┼────┼────┤\n"
                           "│  8 │    │ 21 │    │ 44 │    │ 60 │    │ 90 │\n"
                           "└────┴────┴────┴────┴────┴────┴────┴────┴────┘\n"));
    }

    // The expected slot is (number − 1) mod 4 + 1. Card 6 gives 5 mod 4 + 1 = 2, 2147483647 gives
    // 3 and 2147483648 gives 4. The rows past 2147483647 check that numbers beyond 32 bits keep
    // all their digits and their slot, up to kLastCardNumber.
    void heading_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("heading");
        QTest::newRow("first card") << qint64(1) << "Kart 1 (setin 1. kartı)";
        QTest::newRow("slot 2") << qint64(6) << "Kart 6 (setin 2. kartı)";
        QTest::newRow("far card, slot 4") << qint64(2147483644) << "Kart 2147483644 (setin 4. kartı)";
        QTest::newRow("largest 32-bit number, slot 3") << qint64(2147483647) << "Kart 2147483647 (setin 3. kartı)";
        QTest::newRow("past 32 bits, slot 4") << Q_INT64_C(2147483648) << "Kart 2147483648 (setin 4. kartı)";
        QTest::newRow("last card number") << qint64(kLastCardNumber) << "Kart 10000000000 (setin 4. kartı)";
    }
    void heading()
    {
        QFETCH(qint64, number);
        QFETCH(QString, heading);
        // Only the number changes while the rows stay those of card 6, so the heading can differ
        // between rows through the number alone.
        Card card = kCard6;
        card.number = number;
        QCOMPARE(cardHeading(card), heading);
    }

    // Claimed numbers that are absent from the card come back in the order they were claimed, and
    // an empty vector comes back when every claimed number is on the card, whichever rows they sit
    // in.
    void numbersNotOnCard_data()
    {
        QTest::addColumn<std::vector<int>>("claimed");
        QTest::addColumn<std::vector<int>>("missing");
        QTest::newRow("a whole row") << std::vector<int> {9, 20, 46, 64, 80} << std::vector<int> {};
        QTest::newRow("numbers of all rows") << std::vector<int> {90, 17, 9} << std::vector<int> {};
        QTest::newRow("two not on it, in the order claimed") << std::vector<int> {33, 9, 7} << std::vector<int> {33, 7};
        // 18 falls in the same tens column as 17 but is not on the card, so sharing a column does
        // not count as being on it.
        QTest::newRow("a number of the right column, other row") << std::vector<int> {18} << std::vector<int> {18};
    }
    void numbersNotOnCard()
    {
        QFETCH(std::vector<int>, claimed);
        QFETCH(std::vector<int>, missing);
        QCOMPARE(zarneko::numbersNotOnCard(kCard6, claimed), missing);
    }

    // Each row keeps its uncalled numbers in the row's own order. Called numbers that are not on
    // the card, such as 1 and 2, change nothing, and a row with all five called lists as an empty
    // string.
    void uncalledNumbersByRow_data()
    {
        QTest::addColumn<std::vector<int>>("called");
        QTest::addColumn<QStringList>("uncalled");
        QTest::newRow("nothing on the card")
            << std::vector<int> {1, 2} << QStringList {"9, 20, 46, 64, 80", "17, 34, 54, 79, 81", "8, 21, 44, 60, 90"};
        QTest::newRow("first row complete")
            << std::vector<int> {80, 64, 46, 20, 9, 17} << QStringList {"", "34, 54, 79, 81", "8, 21, 44, 60, 90"};
        QTest::newRow("full card") << std::vector<int> {9, 20, 46, 64, 80, 17, 34, 54, 79, 81, 8, 21, 44, 60, 90, 1}
                                   << QStringList {"", "", ""};
    }
    void uncalledNumbersByRow()
    {
        QFETCH(std::vector<int>, called);
        QFETCH(QStringList, uncalled);
        QStringList rows;
        // numberList joins a row with ", ", so each row can be compared as one string.
        for (const std::vector<int> &row : zarneko::uncalledNumbersByRow(kCard6, called))
            rows << numberList(row);
        QCOMPARE(rows, uncalled);
    }

    // The rows a player's numbers complete: all five of a row shown, in any
    // order, whatever else is shown beside them.
    void completeRows_data()
    {
        QTest::addColumn<std::vector<int>>("shown");
        QTest::addColumn<std::vector<int>>("rows");
        QTest::addColumn<QString>("named");
        // 81 is on the card but belongs to the second row, so four of the top row together with 81
        // complete nothing.
        QTest::newRow("on the card, no row") << std::vector<int> {9, 20, 46, 64, 81} << std::vector<int> {} << "";
        QTest::newRow("four of a row") << std::vector<int> {17, 34, 54, 79} << std::vector<int> {} << "";
        // Rows are numbered from 1, top to bottom, and come back in ascending order.
        QTest::newRow("top row") << std::vector<int> {9, 20, 46, 64, 80} << std::vector<int> {1} << "1. sıra";
        QTest::newRow("bottom row out of order, more beside it")
            << std::vector<int> {90, 60, 44, 21, 8, 17, 80} << std::vector<int> {3} << "3. sıra";
        QTest::newRow("top and bottom") << std::vector<int> {9, 20, 46, 64, 80, 8, 21, 44, 60, 90}
                                        << std::vector<int> {1, 3} << "1. ve 3. sıra";
        QTest::newRow("the card") << std::vector<int> {9, 20, 46, 64, 80, 17, 34, 54, 79, 81, 8, 21, 44, 60, 90}
                                  << std::vector<int> {1, 2, 3} << "1., 2. ve 3. sıra";
    }
    void completeRows()
    {
        QFETCH(std::vector<int>, shown);
        QFETCH(std::vector<int>, rows);
        QFETCH(QString, named);
        QCOMPARE(zarneko::completeRows(kCard6, shown), rows);
        // rowList is checked only when rows were found, because the named column of rows without a
        // complete row is never compared.
        if (!rows.empty())
            QCOMPARE(rowList(rows), named);
    }

    // The prize depends on the count alone: 0 complete rows gives an empty string, and 1, 2 and 3
    // each give a name of their own.
    void prizeOfCompleteRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("prize");
        QTest::newRow("none") << 0 << "";
        QTest::newRow("one") << 1 << "çinko";
        QTest::newRow("two") << 2 << "ikinci çinko";
        QTest::newRow("all three") << 3 << "tombala";
    }
    void prizeOfCompleteRows()
    {
        QFETCH(int, rows);
        QFETCH(QString, prize);
        QCOMPARE(zarneko::prizeOfCompleteRows(rows), prize);
    }
};

// Builds main without creating any application object, because the slots use none.
QTEST_APPLESS_MAIN(TestCardText)
#include "tst_card_text.moc"
