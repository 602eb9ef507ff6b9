// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/card_cursor.h"
#include "cli/card_csv.h"

#include <QTest>

#include <string>

using namespace zarneko;

namespace {

// What the writer produced, block by block.
struct Collected
{
    // All sink output, joined in order.
    std::string text;
    // The size of each sink call, kept so block boundaries can be checked.
    std::vector<std::size_t> blocks;

    CardCsvWriter::Sink sink()
    {
        return [this](const char *data, std::size_t size) {
            text.append(data, size);
            blocks.push_back(size);
        };
    }
};

// A card's line written the plain way, to compare with.
std::string plainLine(const Card &card)
{
    // The slot comes from slotOfCard(card.number), so changing only the number also changes the
    // second field.
    std::string line = std::to_string(card.number) + ',' + std::to_string(slotOfCard(card.number));
    for (const CardRow *row : {&card.rowA, &card.rowB, &card.rowC})
        for (int n : *row)
            line += ',' + std::to_string(n);
    return line + "\r\n";
}

} // namespace

class TestCardCsv : public QObject
{
    Q_OBJECT

private slots:
    // The header is "kart,yer" followed by the fifteen row columns. Card 1 lies in slot 1.
    void headerAndLinesEndWithCrLf()
    {
        Collected out;
        CardCsvWriter writer(out.sink());
        writer.writeHeader();
        writer.writeCard(CardCursor::card(1));
        // flush is called before comparing, so any text still buffered reaches the sink.
        writer.flush();
        QCOMPARE(out.text,
            std::string("kart,yer,A1,A2,A3,A4,A5,B1,B2,B3,B4,B5,C1,C2,C3,C4,C5\r\n"
                        "1,1,2,24,46,64,83,13,36,54,76,82,5,25,40,62,84\r\n"));
    }

    // Numbers counted on in place must carry like written ones, and a number
    // out of order is written anew.
    void cardNumbers_data()
    {
        QTest::addColumn<QList<qint64>>("numbers");
        QTest::newRow("9 to 10") << QList<qint64> {8, 9, 10, 11};
        QTest::newRow("99 to 100") << QList<qint64> {98, 99, 100, 101};
        // 999,999,999 to 1,000,000,000 gains a digit, so the line grows by one character.
        QTest::newRow("a digit more") << QList<qint64> {999'999'998, 999'999'999, 1'000'000'000, 1'000'000'001};
        QTest::newRow("on past 32 bits") << QList<qint64> {2147483646, 2147483647, 2147483648, 2147483649};
        QTest::newRow("up to the last card number") << QList<qint64> {9'999'999'998, 9'999'999'999, 10'000'000'000};
        // After 19 comes 5, and after 1000 comes 999. The writer must not count on from the
        // previous number here.
        QTest::newRow("out of order") << QList<qint64> {19, 5, 6, 1000, 999, 1000};
        QTest::newRow("first card after a far one") << QList<qint64> {10'000'000'000, 1, 2};
    }
    void cardNumbers()
    {
        QFETCH(QList<qint64>, numbers);
        // Card 62's rows are reused for every line, and only the number and its slot change.
        Card card = CardCursor::card(62);
        Collected out;
        std::string expected;
        CardCsvWriter writer(out.sink());
        for (qint64 number : numbers) {
            card.number = number;
            writer.writeCard(card);
            expected += plainLine(card);
        }
        writer.flush();
        QCOMPARE(out.text, expected);
    }

    // Many cards go out in whole blocks, and none is cut or lost at a block's end.
    void longRunsGoOutInBlocks()
    {
        Collected out;
        std::string expected;
        {
            CardCsvWriter writer(out.sink());
            // Starting at card 999,990, the run crosses card 1,000,000, where numbers gain a
            // digit.
            CardCursor cursor(999'990);
            for (int i = 0; i < 40'000; ++i) {
                const Card card = cursor.next();
                writer.writeCard(card);
                expected += plainLine(card);
            }
            writer.flush();
        }
        QCOMPARE(out.text, expected);
        QVERIFY(out.blocks.size() > 1);
        // Every block but the last carries more than kBlockSize − kLongestLine bytes. A block is
        // sent only once too little room is left for a longest line, while the final flushed block
        // may be short.
        for (std::size_t i = 0; i + 1 < out.blocks.size(); ++i)
            QVERIFY(out.blocks[i] > CardCsvWriter::kBlockSize - CardCsvWriter::kLongestLine);
    }
};

QTEST_APPLESS_MAIN(TestCardCsv)
#include "tst_card_csv.moc"
