// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The draw from the bag: from the system's secure source, never a number
// twice, every number reachable.
#include "game/input_error.h"
#include "game/secure_draw.h"

#include <QTest>

using namespace zarneko;

class TestSecureDraw : public QObject
{
    Q_OBJECT

private slots:
    // Game after game drawn to the end: 90 different numbers, then no more.
    // Over 2,000 games every number comes first at least once (the chance
    // that one never does is below one in ten million).
    void neverRepeatsAndReachesAll()
    {
        CalledNumbers cameFirst;
        for (int game = 0; game < 2000; ++game) {
            CalledNumbers called;
            for (int k = 0; k < 90; ++k) {
                const int number = drawUncalled(called);
                QVERIFY(number >= 1 && number <= 90);
                QVERIFY2(!called.test(std::size_t(number)), qPrintable(QStringLiteral("%1 drawn twice").arg(number)));
                called.set(std::size_t(number));
                if (k == 0)
                    cameFirst.set(std::size_t(number));
            }
            QCOMPARE(int(called.count()), 90);
            QVERIFY_THROWS_EXCEPTION(InputError, drawUncalled(called));
        }
        QCOMPARE(int(cameFirst.count()), 90);
    }

    // With one number left, that number; with two, either.
    void lastNumbersLeft()
    {
        CalledNumbers called;
        called.set();
        called.reset(42);
        QCOMPARE(drawUncalled(called), 42);
        called.reset(7);
        CalledNumbers seen;
        for (int k = 0; k < 200; ++k)
            seen.set(std::size_t(drawUncalled(called)));
        QVERIFY(seen.test(7) && seen.test(42));
        QCOMPARE(int(seen.count()), 2);
    }

    // Each number as likely as any other: 90,000 first draws from a seeded
    // source, each count within six standard deviations of 1,000.
    void evenOverTheBag()
    {
        QRandomGenerator source(2026);
        std::array<int, 91> counts {};
        const CalledNumbers none;
        for (int k = 0; k < 90000; ++k)
            ++counts[std::size_t(drawUncalled(none, source))];
        for (int n = 1; n <= 90; ++n)
            QVERIFY2(std::abs(counts[std::size_t(n)] - 1000) < 190, qPrintable(QString::number(n)));
    }
};

QTEST_APPLESS_MAIN(TestSecureDraw)
#include "tst_secure_draw.moc"
