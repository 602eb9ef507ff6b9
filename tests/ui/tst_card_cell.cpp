// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// Card numbers of any length in the window's card-number cells: every digit
// inside the cell, none cut; the numbers that fit keep the cell's own font.

#include "card/card_random.h"
#include "sheet/caption_fit.h"
#include "sheet/font_substitutes.h"
#include "ui/card_cell.h"
#include "ui/main_window.h"

#include <QFile>
#include <QFontInfo>
#include <QPainter>
#include <QTest>

using namespace zarneko;

class TestCardCell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerFontSubstitutes(); }
    void windowFontsAreTheMetricCopies();
    void cardNumbersStayInTheirCell_data();
    void cardNumbersStayInTheirCell();
    void cellsLookAsTextOnABorderedBox_data();
    void cellsLookAsTextOnABorderedBox();
    void sameTextInAnotherFont();

private:
    // A cell's text drawn plainly over its box with a one-pixel border.
    static QImage plainLook(const CardCell &cell, QImage::Format format)
    {
        QImage plain(cell.size(), format);
        QPainter painter(&plain);
        painter.fillRect(plain.rect(), cell.background());
        painter.setPen(cell.palette().color(QPalette::WindowText));
        painter.drawRect(plain.rect().adjusted(0, 0, -1, -1));
        painter.setPen(cell.textColor());
        const QRect inside = plain.rect().adjusted(1, 1, -1, -1);
        if (textFits(cell.font(), cell.text(), inside.width(), &cell)) {
            painter.setFont(cell.font());
            painter.drawText(inside, Qt::AlignHCenter | Qt::AlignTop, cell.text());
        } else {
            painter.setFont(fittedFont(cell.font(), cell.text(), inside.width(), &cell));
            painter.drawText(inside, Qt::AlignCenter, cell.text());
        }
        return plain;
    }
    // The yellow digits of a card-number cell showing this text.
    static QRect inkOf(CardCell &cell, const QString &text)
    {
        cell.setText(text);
        return yellowIn(cell.grab().toImage());
    }
    // The same text drawn alone, with room to spare, in a font.
    static QRect inkOf(const QFont &font, const QString &text)
    {
        QImage image(400, 60, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::yellow);
        painter.drawText(QRect(0, 0, 400, 60), Qt::AlignCenter, text);
        painter.end();
        return yellowIn(image);
    }
    // Every pixel the yellow touches, however lightly: the strokes of the
    // smallest digits are blended with the blue over their whole width.
    static QRect yellowIn(const QImage &image)
    {
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 64 && c.green() > 64)
                    ink |= QRect(x, y, 1, 1);
            }
        return ink;
    }
};

// With Debian's fonts-wine installed, the window's fonts are the real
// metric-compatible ones, and three digits fit a card-number cell whole.
void TestCardCell::windowFontsAreTheMetricCopies()
{
    if (!QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf")))
        QSKIP("fonts-wine is not installed");
    CardRandom random;
    TForm1 window(random);
    auto *cell = window.findChild<CardCell *>(QStringLiteral("No1"));
    QVERIFY(cell);
    QCOMPARE(QFontInfo(cell->font()).family(), QStringLiteral("Tahoma"));
    auto *number = window.findChild<CardCell *>(QStringLiteral("A1"));
    QCOMPARE(QFontInfo(number->font()).family(), QStringLiteral("MS Sans Serif"));
    const QRect ink = inkOf(*cell, QStringLiteral("888"));
    QCOMPARE(ink.height(), inkOf(*cell, QStringLiteral("8")).height());
}

void TestCardCell::cardNumbersStayInTheirCell_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("smaller");
    const QStringList numbers {
        "1", "12", "123", "1001", "12345", "123456", "1234567", "12345678", "123456789", "2147483647", "10000000000"};
    for (const QString &number : numbers)
        QTest::addRow("%lld characters", qlonglong(number.size())) << number << (number.size() > 3);
}

void TestCardCell::cardNumbersStayInTheirCell()
{
    QFETCH(QString, number);
    QFETCH(bool, smaller);
    CardRandom random;
    TForm1 window(random);
    for (const char *name : {"No1", "StaticText16", "StaticText32", "StaticText48"}) {
        auto *cell = window.findChild<CardCell *>(QString::fromLatin1(name));
        QVERIFY(cell);
        const QRect ink = inkOf(*cell, number);
        QVERIFY(!ink.isEmpty());
        // Inside the one-pixel border, and whole: as wide as the number
        // drawn alone in the same font.
        const QRect inside = cell->rect().adjusted(1, 1, -1, -1);
        QVERIFY2(inside.contains(ink),
            qPrintable(QStringLiteral("%1: ink %2,%3 %4x%5 in a %6x%7 cell")
                           .arg(QLatin1String(name))
                           .arg(ink.x())
                           .arg(ink.y())
                           .arg(ink.width())
                           .arg(ink.height())
                           .arg(cell->width())
                           .arg(cell->height())));
        const QFont font = fittedFont(cell->font(), number, inside.width(), cell);
        QVERIFY(std::abs(ink.width() - inkOf(font, number).width()) <= 1);
        QVERIFY(std::abs(ink.center().x() - cell->rect().center().x()) <= 2);
        const int fullHeight = inkOf(*cell, QStringLiteral("8")).height();
        const int height = inkOf(*cell, QString(number.size(), QLatin1Char('8'))).height();
        if (smaller)
            QVERIFY(height < fullHeight);
        else
            QCOMPARE(height, fullHeight);
    }
}

void TestCardCell::cellsLookAsTextOnABorderedBox_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("as at start") << QStringList {"8", "0", "8", "0"};
    QTest::newRow("numbers") << QStringList {"1", "9", "10", "45", "90", "7"};
    QTest::newRow("card numbers") << QStringList {"123", "1001", "2147483647", "10000000000"};
    QTest::newRow("empty, then back") << QStringList {"", "42", "", "42"};
}

// Every cell, whatever it showed before and whatever its neighbours show,
// looks exactly like its text drawn plainly over its box with a one-pixel
// border: the cell's own font and colours, a number too wide drawn smaller.
void TestCardCell::cellsLookAsTextOnABorderedBox()
{
    QFETCH(QStringList, texts);
    CardRandom random;
    TForm1 window(random);
    const QList<CardCell *> cells = window.findChildren<CardCell *>();
    QCOMPARE(cells.size(), 64);
    for (const QString &text : texts)
        for (CardCell *cell : cells) {
            cell->setText(text);
            const QImage shown = cell->grab().toImage();
            QVERIFY2(shown == plainLook(*cell, shown.format()), qPrintable(cell->objectName() + ": \"" + text + '"'));
        }
}

// Cells alike but for their font do not share a look.
void TestCardCell::sameTextInAnotherFont()
{
    QFont large(QStringLiteral("Tahoma"));
    large.setPixelSize(21);
    QFont small = large;
    small.setPixelSize(11);
    CardCell first(Qt::white, Qt::black, nullptr);
    CardCell second(Qt::white, Qt::black, nullptr);
    for (CardCell *cell : {&first, &second}) {
        cell->resize(41, 33);
        cell->setText(QStringLiteral("88"));
    }
    first.setFont(large);
    second.setFont(small);
    for (CardCell *cell : {&first, &second}) {
        const QImage shown = cell->grab().toImage();
        QVERIFY(shown == plainLook(*cell, shown.format()));
    }
}

QTEST_MAIN(TestCardCell)
#include "tst_card_cell.moc"
