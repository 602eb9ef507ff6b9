// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The checked-in states of the fixed series and the look-ups over them,
// against the series drawn card by card from card 1, as the window draws it.
#include "card/card_cursor.h"
#include "card/card_skip.h"
#include "card/draw_card.h"
#include "card/series_checkpoints.h"

#include <QTest>

#include <atomic>
#include <map>
#include <thread>

using namespace zarneko;

namespace {

constexpr std::uint64_t kApart = kSetsPerCheckpoint;
// The farthest checkpoint drawn card by card here: 67,108,864 cards on.
constexpr std::uint64_t kFarthestDrawn = 64;

// The random state after drawing `sets` whole sets card by card from `state`.
std::uint64_t drawSets(std::uint64_t state, std::uint64_t sets)
{
    CardRandom random;
    random.setState(state);
    for (std::uint64_t set = 0; set < sets; ++set)
        for (int slot = 1; slot <= kSlotsPerSet; ++slot)
            drawCard(random, slot, 0);
    return random.state();
}

} // namespace

class TestSeriesCheckpoints : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void checkpointsAreTheDrawnSeries_data();
    void checkpointsAreTheDrawnSeries();
    void everyCheckpointFollowsFromTheOneBefore();
    void fixedSeriesState_data();
    void fixedSeriesState();
    void skipSetsAlongSeries_data();
    void skipSetsAlongSeries();

private:
    // The fixed series' state before these sets, drawn card by card from card 1.
    std::map<std::uint64_t, std::uint64_t> m_drawn;
};

void TestSeriesCheckpoints::initTestCase()
{
    for (const std::uint64_t set : {std::uint64_t(0), std::uint64_t(1), std::uint64_t(5), std::uint64_t(7), kApart - 1,
             kApart, kApart + 1, kApart + 100, 2 * kApart, 3 * kApart, 3 * kApart + 12345, 16 * kApart,
             (kFarthestDrawn - 1) * kApart + 4321, kFarthestDrawn * kApart})
        m_drawn[set] = 0;
    std::uint64_t state = CardRandom().state();
    std::uint64_t at = 0;
    for (auto &[set, drawn] : m_drawn) {
        state = drawSets(state, set - at);
        at = set;
        drawn = state;
    }
}

void TestSeriesCheckpoints::checkpointsAreTheDrawnSeries_data()
{
    QTest::addColumn<quint64>("checkpoint");
    QTest::newRow("start: card 1") << quint64(0);
    QTest::newRow("first: card 1048577") << quint64(1);
    QTest::newRow("second") << quint64(2);
    QTest::newRow("third") << quint64(3);
    QTest::newRow("16th: card 16777217") << quint64(16);
    QTest::newRow("64th: card 67108865") << quint64(kFarthestDrawn);
}

void TestSeriesCheckpoints::checkpointsAreTheDrawnSeries()
{
    QFETCH(quint64, checkpoint);
    QCOMPARE(seriesCheckpoints()[checkpoint], m_drawn.at(checkpoint * kApart));
}

// The table reaches far past what is drawn card by card above: each entry
// follows from the one before it by the card skip, itself checked against
// drawing card by card (tst_draw_card). Checked on two threads.
void TestSeriesCheckpoints::everyCheckpointFollowsFromTheOneBefore()
{
    const auto checkpoints = seriesCheckpoints();
    QVERIFY(checkpoints.size() * kApart > std::uint64_t(kLastCardNumber) / kSlotsPerSet);
    std::atomic<std::size_t> wrong {0};
    const auto check = [&](std::size_t from) {
        const CardSkipper skipper;
        for (std::size_t k = from; k + 1 < checkpoints.size(); k += 2) {
            if (skipper.skipSets(checkpoints[k], kApart) != checkpoints[k + 1] && wrong == 0)
                wrong = k + 1;
        }
    };
    std::thread other(check, 1);
    check(0);
    other.join();
    QCOMPARE(wrong.load(), std::size_t(0));
}

void TestSeriesCheckpoints::fixedSeriesState_data()
{
    QTest::addColumn<quint64>("set");
    QTest::newRow("first") << quint64(0);
    QTest::newRow("second") << quint64(1);
    QTest::newRow("before a checkpoint") << quint64(kApart - 1);
    QTest::newRow("at a checkpoint") << quint64(kApart);
    QTest::newRow("after a checkpoint") << quint64(kApart + 1);
    QTest::newRow("between checkpoints") << quint64(3 * kApart + 12345);
    QTest::newRow("far, between checkpoints") << quint64((kFarthestDrawn - 1) * kApart + 4321);
}

void TestSeriesCheckpoints::fixedSeriesState()
{
    QFETCH(quint64, set);
    QCOMPARE(zarneko::fixedSeriesState(set), m_drawn.at(set));
}

// Skipping along the series ends where drawing every card ends, whether the
// state is the fixed series' own there or not.
void TestSeriesCheckpoints::skipSetsAlongSeries_data()
{
    QTest::addColumn<quint64>("state");
    QTest::addColumn<quint64>("position");
    QTest::addColumn<quint64>("sets");
    const auto drawn = [this](quint64 position) { return quint64(m_drawn.at(position)); };
    CardRandom other;
    other.seed(7);
    QTest::newRow("fixed series from the start, across checkpoints")
        << drawn(0) << quint64(0) << quint64(5 * kApart + 17);
    QTest::newRow("fixed series from between checkpoints")
        << drawn(kApart + 100) << quint64(kApart + 100) << quint64(3 * kApart);
    QTest::newRow("fixed series, ends at a checkpoint") << drawn(5) << quint64(5) << quint64(2 * kApart - 5);
    QTest::newRow("fixed series, short of the next checkpoint") << drawn(7) << quint64(7) << quint64(kApart - 8);
    QTest::newRow("another series") << quint64(other.state()) << quint64(0) << quint64(3 * kApart);
    QTest::newRow("fixed series, told the wrong position") << drawn(0) << quint64(3) << quint64(2 * kApart);
    const quint64 last = quint64(seriesCheckpoints().size() - 1) * kApart;
    QTest::newRow("past the last checkpoint")
        << quint64(zarneko::fixedSeriesState(last - 10)) << last - 10 << quint64(30);
}

void TestSeriesCheckpoints::skipSetsAlongSeries()
{
    QFETCH(quint64, state);
    QFETCH(quint64, position);
    QFETCH(quint64, sets);
    QCOMPARE(zarneko::skipSetsAlongSeries(ParallelSkip(), state, position, sets), drawSets(state, sets));
}

QTEST_APPLESS_MAIN(TestSeriesCheckpoints)
#include "tst_series_checkpoints.moc"
