// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The draws of every stretch of 512 sets of the fixed series: their byte form,
// and the checked-in counts against the checkpoints and against a plain walk
// of the stretch.
#include "base/program_error.h"
#include "card/card_skip.h"
#include "card/series_stretches.h"

#include <QList>
#include <QTest>

#include <algorithm>
#include <random>

using namespace zarneko;

namespace {

constexpr std::uint32_t kLargestByteCount = kStretchDrawBase + kStretchDrawsElsewhere - 1;

} // namespace

class TestSeriesStretches : public QObject
{
    Q_OBJECT

private slots:
    void byteFormReadsBack_data()
    {
        QTest::addColumn<QList<quint32>>("draws");
        QTest::addColumn<QList<quint32>>("exceptions");

        const quint32 mean = 60 * kSetsPerStretch + 505;
        QTest::newRow("none") << QList<quint32> {} << QList<quint32> {};
        QTest::newRow("all near the mean") << QList<quint32> {mean, mean - 3, mean + 40, mean} << QList<quint32> {};
        QTest::newRow("both ends of a byte")
            << QList<quint32> {kStretchDrawBase, kLargestByteCount} << QList<quint32> {};
        QTest::newRow("just past both ends")
            << QList<quint32> {kStretchDrawBase - 1, mean, kLargestByteCount + 1} << QList<quint32> {0, 2};
        QTest::newRow("far off, first and last")
            << QList<quint32> {0, mean, mean, 4'000'000'000u} << QList<quint32> {0, 3};
    }
    // Every count reads back as it was, those that do not fit a byte from the
    // exceptions, in the order of their stretches.
    void byteFormReadsBack()
    {
        QFETCH(QList<quint32>, draws);
        QFETCH(QList<quint32>, exceptions);
        const std::vector<std::uint32_t> counts(draws.begin(), draws.end());
        const std::vector<unsigned char> bytes = encodeStretchDraws(counts);
        QCOMPARE(bytes.size(), counts.size() + 8 * std::size_t(exceptions.size()));

        const StretchDraws read(bytes, counts.size());
        QCOMPARE(read.size(), counts.size());
        for (std::size_t k = 0; k < counts.size(); ++k)
            QCOMPARE(read[k], counts[k]);
        const std::vector<std::size_t> readExceptions = read.exceptions();
        QCOMPARE(QList<quint32>(readExceptions.begin(), readExceptions.end()), exceptions);
    }

    void damagedData_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("stretches");
        QTest::addColumn<int>("read");

        QTest::newRow("shorter than the stretches") << QByteArray(3, '\x10') << 4 << -1;
        QTest::newRow("exception cut short") << QByteArray("\x10\xFF\x01\x00\x00\x00\x02\x00\x00", 9) << 2 << -1;
        QTest::newRow("exception missing") << QByteArray("\x10\xFF", 2) << 2 << 1;
        QTest::newRow("exception of another stretch")
            << QByteArray("\x10\xFF\x00\x00\x00\x00\x02\x00\x00\x00", 10) << 2 << 1;
    }
    // Damaged data is refused with the program's error, not read on.
    void damagedData()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, stretches);
        QFETCH(int, read);
        const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char *>(data.data()), data.size());
        if (read < 0) {
            QVERIFY_THROWS_EXCEPTION(ProgramError, StretchDraws(bytes, std::size_t(stretches)));
            return;
        }
        const StretchDraws draws(bytes, std::size_t(stretches));
        QCOMPARE(draws[0], kStretchDrawBase + 0x10);
        QVERIFY_THROWS_EXCEPTION(ProgramError, draws[std::size_t(read)]);
    }

    // The checked-in counts cover the series up to the stretch of the last
    // card number; the few that do not fit a byte are there, ascending, and
    // really do not fit.
    void seriesCountsFollowTheRule()
    {
        const StretchDraws &draws = seriesStretchDraws();
        QCOMPARE(draws.size(), kSeriesStretches);
        QVERIFY(kSeriesStretches * kSetsPerStretch <= setOfCard(kLastCardNumber));
        QVERIFY((kSeriesStretches + 1) * kSetsPerStretch > setOfCard(kLastCardNumber));

        const std::vector<std::size_t> exceptions = draws.exceptions();
        QVERIFY(std::is_sorted(exceptions.begin(), exceptions.end()));
        for (const std::size_t stretch : exceptions) {
            QVERIFY(stretch < kSeriesStretches);
            QVERIFY(draws[stretch] < kStretchDrawBase || draws[stretch] > kLargestByteCount);
        }
    }

    // Between two checkpoints, the counts of its 512 stretches jump exactly
    // from the one to the next: every count of the series is summed here.
    void everyCheckpointFollowsFromItsStretches()
    {
        const StretchDraws &draws = seriesStretchDraws();
        const auto checkpoints = seriesCheckpoints();
        for (std::size_t k = 0; k + 1 < checkpoints.size(); ++k) {
            std::uint64_t sum = 0;
            for (std::size_t stretch = k * kStretchesPerCheckpoint; stretch < (k + 1) * kStretchesPerCheckpoint;
                 ++stretch)
                sum += draws[stretch];
            if (RandomJump::ofSteps(sum).apply(checkpoints[k]) != checkpoints[k + 1])
                QFAIL(qPrintable(QStringLiteral("the stretches after checkpoint %1").arg(k)));
        }
    }

    void stretchAgainstPlainWalk_data()
    {
        QTest::addColumn<quint64>("stretch");

        QTest::newRow("first") << quint64(0);
        QTest::newRow("second") << quint64(1);
        QTest::newRow("last") << quint64(kSeriesStretches - 1);
        QTest::newRow("last before the last checkpoint")
            << quint64((kSeriesCheckpoints - 1) * kStretchesPerCheckpoint - 1);
        QTest::newRow("first after the last checkpoint") << quint64((kSeriesCheckpoints - 1) * kStretchesPerCheckpoint);
        for (const std::size_t stretch : seriesStretchDraws().exceptions())
            QTest::addRow("not in a byte: %zu", stretch) << quint64(stretch);
        for (const std::size_t checkpoint : {std::size_t(1), std::size_t(2), std::size_t(4767)}) {
            QTest::addRow("before checkpoint %zu", checkpoint) << quint64(checkpoint * kStretchesPerCheckpoint - 1);
            QTest::addRow("at checkpoint %zu", checkpoint) << quint64(checkpoint * kStretchesPerCheckpoint);
        }
        std::mt19937_64 pick(20261216);
        std::uniform_int_distribution<std::uint64_t> anywhere(0, kSeriesStretches - 1);
        for (int k = 0; k < 48; ++k) {
            const std::uint64_t stretch = anywhere(pick);
            QTest::addRow("anywhere: %llu", static_cast<unsigned long long>(stretch)) << quint64(stretch);
        }
    }
    // The count of a stretch jumps from the state before it to the state a
    // plain walk of its 512 sets ends at, and the states before it and after
    // it, from its checkpoint and the counts between, are those of the walk.
    void stretchAgainstPlainWalk()
    {
        QFETCH(quint64, stretch);
        const std::uint64_t before = fixedSeriesState(stretch * kSetsPerStretch);
        const std::uint64_t after = CardSkipper().skipSets(before, kSetsPerStretch);
        QCOMPARE(RandomJump::ofSteps(seriesStretchDraws()[stretch]).apply(before), after);

        StretchStarts starts;
        QCOMPARE(starts.stateBefore(stretch), before);
        QCOMPARE(starts.stateBefore(stretch + 1), after);
    }

    // Asked in order, the states come from sums carried on from one stretch to
    // the next; asked again or backwards, they are summed afresh.
    void stretchStartsInAnyOrder()
    {
        const std::size_t stretches[] = {3, 3, 700, 1, 2 * kStretchesPerCheckpoint + 5, 600, kSeriesStretches};
        StretchStarts starts;
        for (const std::size_t stretch : stretches)
            QCOMPARE(starts.stateBefore(stretch), fixedSeriesState(stretch * kSetsPerStretch));
    }
};

QTEST_APPLESS_MAIN(TestSeriesStretches)
#include "tst_series_stretches.moc"
