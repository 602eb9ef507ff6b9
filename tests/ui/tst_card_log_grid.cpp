// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The card log grid: where each written cell shows.
#include "ui/card_log_grid.h"

#include <QTest>

using namespace zarneko;

// Each data row writes "42" into one cell of a grid placed in a fresh window, then checks the text
// through cellText and also through the grid's model.
class TestCardLogGrid : public QObject
{
    Q_OBJECT

private slots:
    void writeCell_data();
    void writeCell();
    void rewriteReplaces();
};

void TestCardLogGrid::writeCell_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    // Mapping the rows pin down: for column c and row r, both at least 1, the text shows in item
    // (r-1, c-1), so 5,999 is item 998,4. Column 0 is vertical header r-1, and row 0 is horizontal
    // header c-1. Rows past 999, columns past 5 and negative indices show nothing.
    QTest::addColumn<QString>("shownAs"); // "item r c", "vertical s", "horizontal s" or "nowhere"

    QTest::newRow("first item cell") << 1 << 1 << "item 0 0";
    QTest::newRow("last item cell") << 5 << 999 << "item 998 4";
    QTest::newRow("card number column") << 0 << 3 << "vertical 2";
    QTest::newRow("card number in the last row") << 0 << 999 << "vertical 998";
    QTest::newRow("heading row") << 2 << 0 << "horizontal 1";
    QTest::newRow("row 1000, out of view") << 1 << 1000 << "nowhere";
    QTest::newRow("far row") << 3 << 2147483647 << "nowhere";
    QTest::newRow("seventh column") << 6 << 5 << "nowhere";
    QTest::newRow("negative row") << 1 << -1 << "nowhere";
    QTest::newRow("negative column") << -1 << 1 << "nowhere";
}

void TestCardLogGrid::writeCell()
{
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QString, shownAs);

    QWidget window;
    CardLogGrid grid(&window);
    grid.writeCell(column, row, "42");

    const QAbstractItemModel *model = grid.model();
    const QStringList where = shownAs.split(u' ');
    // A write out of range must leave cellText empty rather than land in some other cell.
    if (where[0] == QLatin1String("nowhere")) {
        QVERIFY(grid.cellText(column, row).isEmpty());
        return;
    }
    QCOMPARE(grid.cellText(column, row), QStringLiteral("42"));
    if (where[0] == QLatin1String("item"))
        QCOMPARE(model->index(where[1].toInt(), where[2].toInt()).data().toString(), QStringLiteral("42"));
    else if (where[0] == QLatin1String("vertical"))
        QCOMPARE(model->headerData(where[1].toInt(), Qt::Vertical).toString(), QStringLiteral("42"));
    else
        QCOMPARE(model->headerData(where[1].toInt(), Qt::Horizontal).toString(), QStringLiteral("42"));
}

void TestCardLogGrid::rewriteReplaces()
{
    QWidget window;
    CardLogGrid grid(&window);
    // A second write to the same cell replaces the first and leaves the cell beside it empty.
    grid.writeCell(1, 2, "5");
    grid.writeCell(1, 2, "87");
    QCOMPARE(grid.cellText(1, 2), QStringLiteral("87"));
    QCOMPARE(grid.cellText(2, 2), QString());
}

QTEST_MAIN(TestCardLogGrid)
#include "tst_card_log_grid.moc"
