// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/card_series.h"
#include "recording_targets.h"

#include <QTest>

using namespace zarneko;

namespace {

struct Fixture
{
    std::int64_t now = 1797292800;
    bool rand = false;
    CardRandom random {[this] { return now; }};
    CardSeries series {random, [this] { return rand; }};
    RecordingTargets targets;

    Fixture()
    {
        for (int slot = 1; slot <= 4; ++slot)
            series.bindSlot(slot, targets.slot(slot));
    }
};

} // namespace

class TestCardSeries : public QObject
{
    Q_OBJECT

private slots:
    void firstSetShowsTheStartUpCards()
    {
        Fixture f;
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
        Fixture f;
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
        Fixture f;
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
        Fixture f;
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

    void counterWrapsAfterTheLargestNumber()
    {
        Fixture f;
        f.series.advanceUnseen(2147483646, Card {});
        f.series.makeCardSet();
        QCOMPARE(f.series.cardCounter(), -2147483646);
        QCOMPARE(f.targets.shown(1).substr(f.targets.shown(1).rfind(' ') + 1), "2147483647");
        QCOMPARE(f.targets.shown(2).substr(f.targets.shown(2).rfind(' ') + 1), "-2147483648");
    }
};

QTEST_GUILESS_MAIN(TestCardSeries)
#include "tst_card_series.moc"
