// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "base/program_error.h"
#include "card/card_series.h"
#include "window_series.h"

#include <QTest>

using namespace zarneko;

class TestCardSeries : public QObject
{
    Q_OBJECT

private slots:
    void firstSetShowsTheStartUpCards()
    {
        WindowSeries f;
        QCOMPARE(f.series.cardCounter(), 0);
        QCOMPARE(f.series.currentCard(), Card {});
        f.series.makeCardSet();
        QCOMPARE(f.series.cardCounter(), 4);
        QCOMPARE(f.targets.shown(1), "2 24 46 64 83 13 36 54 76 82 5 25 40 62 84 1");
        QCOMPARE(f.targets.shown(2), "1 23 48 66 85 11 31 52 77 84 5 28 49 69 86 2");
        QCOMPARE(f.targets.shown(3), "9 21 41 67 88 17 34 50 79 89 1 27 49 65 85 3");
        QCOMPARE(f.targets.shown(4), "5 21 47 64 83 12 31 58 78 86 6 24 48 68 87 4");
        for (int slot = 1; slot <= 4; ++slot)
            QCOMPARE(f.targets.shown(slot, true), f.targets.shown(slot));
        QCOMPARE(f.series.currentCard().number, 4);
        QCOMPARE(f.series.currentCard().rowC, (CardRow {6, 24, 48, 68, 87}));
    }

    // Each card goes to its screen cells and then its sheet labels, A1 to the
    // card number, before the next card is drawn.
    void writeOrder()
    {
        WindowSeries f;
        f.series.makeCardSet();
        QCOMPARE(f.targets.journal.size(), std::size_t(128));
        const char *const cells[16]
            = {"A1", "A2", "A3", "A4", "A5", "B1", "B2", "B3", "B4", "B5", "C1", "C2", "C3", "C4", "C5", "No"};
        std::size_t i = 0;
        for (int slot = 1; slot <= 4; ++slot)
            for (const char *place : {"screen", "sheet"})
                for (const char *cell : cells) {
                    const std::string prefix = place + std::to_string(slot) + ":" + cell + "=";
                    QVERIFY2(f.targets.journal[i].starts_with(prefix), f.targets.journal[i].c_str());
                    ++i;
                }
    }

    void secondSetContinues()
    {
        WindowSeries f;
        f.series.makeCardSet();
        f.series.makeCardSet();
        QCOMPARE(f.series.cardCounter(), 8);
        QCOMPARE(f.targets.shown(2), "9 20 46 64 80 17 34 54 79 81 8 21 44 60 90 6");
        QCOMPARE(f.targets.shown(4).substr(f.targets.shown(4).rfind(' ') + 1), "8");
    }

    // With "Rand", sets made within one second continue the series instead
    // of repeating it; a new second starts from its own seed.
    void randWithinOneSecondContinues()
    {
        WindowSeries f;
        f.rand = true;
        f.series.makeCardSet();
        const std::string first = f.targets.shown(1);
        f.series.makeCardSet();
        QVERIFY(f.targets.shown(1) != first);

        CardRandom reference;
        reference.seed(std::uint32_t(f.now));
        CardSeries plain(reference, [] { return false; });
        RecordingTargets expected;
        for (int slot = 1; slot <= 4; ++slot)
            plain.bindSlot(slot, expected.slot(slot));
        plain.makeCardSet();
        plain.makeCardSet();
        for (int slot = 1; slot <= 3; ++slot) // the card numbers agree too, both runs started at 1
            QCOMPARE(f.targets.shown(slot), expected.shown(slot));

        ++f.now;
        f.series.makeCardSet();
        reference.seed(std::uint32_t(f.now));
        plain.makeCardSet();
        QCOMPARE(f.targets.shown(4), expected.shown(4));
    }

    void withoutRandTheClockIsNotRead()
    {
        int reads = 0;
        CardRandom random([&] { return ++reads; });
        CardSeries series(random, [] { return false; });
        series.makeCardSet();
        QCOMPARE(reads, 0);
    }

    void unboundTargetsAreSkipped()
    {
        CardRandom random;
        CardSeries series(random, [] { return false; });
        series.makeCardSet();
        QCOMPARE(series.cardCounter(), 4);
    }

    // Card numbers count on past 32 bits, on screen and on the sheet: never
    // negative, never wrapped.
    void counterCountsOnPast32Bits()
    {
        WindowSeries f;
        f.series.advanceUnseen(2147483644, Card {});
        f.series.makeCardSet();
        QCOMPARE(qint64(f.series.cardCounter()), Q_INT64_C(2147483648));
        QCOMPARE(qint64(f.series.currentCard().number), Q_INT64_C(2147483648));
        const auto cardNumberShown = [&](int slot, bool sheet) {
            const std::string shown = f.targets.shown(slot, sheet);
            return shown.substr(shown.rfind(' ') + 1);
        };
        for (bool sheet : {false, true}) {
            QCOMPARE(cardNumberShown(1, sheet), "2147483645");
            QCOMPARE(cardNumberShown(3, sheet), "2147483647");
            QCOMPARE(cardNumberShown(4, sheet), "2147483648");
        }
    }

    // The last set ends on the last card number; after it no set is made,
    // and nothing changes: counter, random source (no clock seeding either),
    // shown cards.
    void noSetPastTheLastCardNumber()
    {
        WindowSeries f;
        f.rand = true;
        f.series.advanceUnseen(kLastCardNumber - 4, Card {});
        f.series.makeCardSet();
        QCOMPARE(f.series.cardCounter(), kLastCardNumber);
        QCOMPARE(f.targets.shown(4).substr(f.targets.shown(4).rfind(' ') + 1), "10000000000");
        const std::size_t writes = f.targets.journal.size();
        const std::uint64_t state = f.random.state();
        ++f.now;
        QVERIFY_THROWS_EXCEPTION(ProgramError, f.series.makeCardSet());
        QCOMPARE(f.series.cardCounter(), kLastCardNumber);
        QCOMPARE(f.random.state(), state);
        QCOMPARE(f.targets.journal.size(), writes);
    }

    void requireRoomFor_data()
    {
        QTest::addColumn<qint64>("counter");
        QTest::addColumn<qint64>("sets");
        QTest::addColumn<QString>("message");
        const qint64 last = kLastCardNumber;
        QTest::newRow("fresh start, the most sets") << qint64(0) << last / 4 << QString();
        QTest::newRow("fresh start, one set too many")
            << qint64(0) << last / 4 + 1
            << "Kart numaraları en çok 10000000000 olabilir: 2500000001 set daha yapılamaz, en çok 2500000000 set "
               "(10000000000 kart) daha yapılabilir.";
        QTest::newRow("room for one set") << last - 4 << qint64(1) << QString();
        QTest::newRow("room for one set, two asked")
            << last - 4 << qint64(2)
            << "Kart numaraları en çok 10000000000 olabilir: 2 set daha yapılamaz, en çok 1 set (4 kart) daha "
               "yapılabilir.";
        QTest::newRow("no room")
            << last << qint64(1)
            << "Kart numaraları en çok 10000000000 olabilir ve bu numaraya gelindi; yeni kartlar için programı yeniden "
               "başlatın.";
        QTest::newRow("no room, nothing asked") << last << qint64(0) << QString();
    }
    void requireRoomFor()
    {
        QFETCH(qint64, counter);
        QFETCH(qint64, sets);
        QFETCH(QString, message);
        WindowSeries f;
        f.series.advanceUnseen(counter, Card {});
        QString thrown;
        try {
            f.series.requireRoomFor(sets);
        } catch (const ProgramError &error) {
            thrown = error.message();
        }
        QCOMPARE(thrown, message);
    }
};

QTEST_GUILESS_MAIN(TestCardSeries)
#include "tst_card_series.moc"
