// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The fixed series' states before many sets at once, its stretches walked in
// the vector unit and one set after the other, against the series drawn card
// by card from card 1 and against a cursor placed at each set.
#include "card/card_cursor.h"
#include "card/draw_card.h"
#include "card/series_stretches.h"
#include "card/series_walk.h"

#include <QList>
#include <QTest>

using namespace zarneko;

Q_DECLARE_METATYPE(zarneko::SeriesWalkUnit)

namespace {

constexpr std::uint64_t kApart = kSetsPerCheckpoint;
const std::uint64_t kLastSet = setOfCard(kLastCardNumber);

// Sets near card 1 whose states are drawn card by card.
constexpr std::uint64_t kDrawnSets = 5000;

QList<quint64> range(std::uint64_t first, std::uint64_t count)
{
    QList<quint64> sets;
    for (std::uint64_t k = 0; k < count; ++k)
        sets << first + k;
    return sets;
}

} // namespace

class TestSeriesWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CardRandom random;
        for (std::uint64_t set = 0; set < kDrawnSets; ++set) {
            m_drawn.push_back(random.state());
            for (int slot = 1; slot <= kSlotsPerSet; ++slot)
                drawCard(random, slot, 0);
        }
    }

    void statesBefore_data()
    {
        QTest::addColumn<SeriesWalkUnit>("unit");
        QTest::addColumn<QList<quint64>>("sets");

        QList<quint64> differentEnds;
        for (std::uint64_t k = 0; k < 100; ++k) {
            differentEnds << k * kApart + k * 7919 % kApart;
            if (k % 3 == 0)
                differentEnds << k * kApart + kApart - 1;
        }
        QList<quint64> denseInManyStretches;
        for (std::uint64_t k = 0; k < 40; ++k)
            denseInManyStretches << range(k * 3 * kApart + k * 101, 12);
        QList<quint64> aroundCheckpoints;
        for (std::uint64_t k = 1; k <= 12; ++k)
            aroundCheckpoints << k * kApart - 1 << k * kApart << k * kApart + 1;
        QList<quint64> aroundStretchStarts;
        for (const std::uint64_t stretch : {std::uint64_t(1), std::uint64_t(2), std::uint64_t(9),
                 kStretchesPerCheckpoint - 1, kStretchesPerCheckpoint, std::uint64_t(kSeriesStretches)})
            aroundStretchStarts << stretch * kSetsPerStretch - 1 << stretch * kSetsPerStretch
                                << stretch * kSetsPerStretch + 1;
        QList<quint64> stretchEnds;
        for (std::uint64_t k = 0; k < 200; ++k)
            stretchEnds << (k * 7919 + 3) * kSetsPerStretch + kSetsPerStretch - 1;
        QList<quint64> atCheckpoints;
        for (std::uint64_t k = 0; k < 16; ++k)
            atCheckpoints << k * 37 * kApart;

        const std::pair<const char *, QList<quint64>> lists[] = {
            // B5 moved off A5 up and down, slot 2's A5 at 80, C5 drawn four times...
            {"every set of the first thousand", range(0, 1000)},
            {"dense ranges in many stretches", denseInManyStretches},
            {"single sets around checkpoints", aroundCheckpoints},
            {"single sets around stretch starts", aroundStretchStarts},
            {"the last set of many stretches", stretchEnds},
            {"sets at checkpoints only", atCheckpoints},
            {"one stretch only", {5, 17, 1000, kApart - 1}},
            {"many lanes ending at different times", differentEnds},
            {"the last card number", {kLastSet - 1'000'000, kLastSet - 3, kLastSet}},
            {"the first set", {0}},
            {"none", {}},
        };
        const std::pair<const char *, SeriesWalkUnit> units[] = {
            {"alone", SeriesWalkUnit::Alone},
            {"lanes", SeriesWalkUnit::Lanes},
            {"AVX2 lanes", SeriesWalkUnit::Lanes256},
            {"fastest", SeriesWalkUnit::Fastest},
        };
        for (const auto &[list, sets] : lists) {
            for (const auto &[unitName, unit] : units)
                QTest::addRow("%s, %s", list, unitName) << unit << sets;
        }
    }
    // Every state is the one the series has before that set, whichever unit
    // walks, however many stretches there are and wherever they end.
    void statesBefore()
    {
        QFETCH(SeriesWalkUnit, unit);
        QFETCH(QList<quint64>, sets);
        if (!seriesWalkUnitAvailable(unit))
            QSKIP("This processor has no vector unit for this walk");

        const std::vector<std::uint64_t> wanted(sets.begin(), sets.end());
        const std::vector<std::uint64_t> states = fixedSeriesStatesBefore(wanted, unit);
        QCOMPARE(states.size(), wanted.size());
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            const std::uint64_t set = wanted[i];
            const std::uint64_t expected
                = set < kDrawnSets ? m_drawn[set] : CardCursor(CardNumber(set) * kSlotsPerSet + 1).state();
            if (states[i] != expected)
                QFAIL(qPrintable(QStringLiteral("set %1: %2, not %3").arg(set).arg(states[i]).arg(expected)));
        }
    }

private:
    std::vector<std::uint64_t> m_drawn; // before sets 0 to kDrawnSets - 1
};

QTEST_APPLESS_MAIN(TestSeriesWalk)
#include "tst_series_walk.moc"
