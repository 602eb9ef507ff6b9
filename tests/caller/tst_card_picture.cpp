// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The card of a claim check: the printed card's frame, called numbers ringed
// where their labels print. Every place is the sheet's designed millimetre
// value, written here or in the page checker's label table, so that the
// picture is checked against the paper, not against the composer.
#include "caller/card_picture.h"
#include "card/card_cursor.h"
#include "page_checker.h"
#include "sheet/font_substitutes.h"

#include <QTest>

#include <cmath>

using namespace zarneko;
using namespace zarneko::test;

namespace {

constexpr int kWidth = 800;

// Slot 1's picture frame: its corner on the paper (10 mm margins plus its
// place on the band) and its size, in millimetres.
constexpr QPointF kFrameCorner(36.4583333, 11.5875);
constexpr QSizeF kFrameSize(135.995833, 61.3833333);
// The card picture is drawn at 96 pixels to the inch from the frame's corner.
constexpr double kPicturePixelMm = 25.4 / 96;
constexpr int kPictureHeight = 229;

const QColor kSilver(192, 192, 192);
const QColor kCellBlue(64, 0, 255);
const QColor kYellow(255, 255, 0);

// Millimetres from the frame's corner, on the claim picture.
class Scale
{
public:
    explicit Scale(const QImage &picture)
        : m_pixelsPerMm(picture.width() / kFrameSize.width())
    { }
    QPoint at(QPointF mm) const { return QPoint(int(mm.x() * m_pixelsPerMm), int(mm.y() * m_pixelsPerMm)); }
    QRect rect(const QRectF &mm) const { return QRect(at(mm.topLeft()), at(mm.bottomRight())); }
    double mm(int pixels) const { return pixels / m_pixelsPerMm; }

private:
    double m_pixelsPerMm;
};

// A label's box on the claim picture, in millimetres from the frame's corner.
QRectF labelBox(const QString &name)
{
    return sheetLabel(name).mm.translated(-kFrameCorner);
}

// The bounds of the pixels of one colour in an area, empty when there are none.
QRect inkIn(const QImage &picture, const QRect &area, const QColor &colour, int tolerance)
{
    QRect ink;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (near(picture.pixelColor(x, y), colour, tolerance))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

bool ringRed(const QColor &c)
{
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
}

int ringPixelsAround(const QImage &picture, const Scale &scale, const QString &label)
{
    // The box and 2 mm around it: a ring around the digits passes there, and
    // no other label's ring reaches it unless the neighbour in row B's
    // last two columns is called too.
    const QRect area = scale.rect(labelBox(label).adjusted(-2, -2, 2, 2)) & picture.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += ringRed(picture.pixelColor(x, y)) ? 1 : 0;
    return count;
}

QStringList numberLabels()
{
    return {"Ka1", "Ka2", "Ka3", "Ka4", "Ka5", "Kb1", "Kb2", "Kb3", "Kb4", "Kb5", "Kc1", "Kc2", "Kc3", "Kc4", "Kc5"};
}

} // namespace

class TestCardPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerFontSubstitutes(); }

    // Nothing called: the card's frame as printed, for cards near and far,
    // narrow and wide card numbers.
    void printedAsOnPaper_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::newRow("card 1") << qint64(1);
        QTest::newRow("card 6, slot 2") << qint64(6);
        QTest::newRow("card 1234567") << qint64(1234567);
        QTest::newRow("card 9876543210") << qint64(9876543210);
    }
    void printedAsOnPaper()
    {
        QFETCH(qint64, number);
        const Card card = CardCursor::card(number);
        const QImage picture = cardPicture(card, CalledNumbers(), kWidth).convertToFormat(QImage::Format_RGB32);
        const Scale scale(picture);

        // The frame, 136.00 x 61.38 mm, about as wide as asked.
        QVERIFY(std::abs(picture.width() - kWidth) <= 3);
        QVERIFY(std::abs(picture.height() - kWidth * kFrameSize.height() / kFrameSize.width()) <= 3);

        // The silver border just inside the frame's edges.
        const QPointF middle(kFrameSize.width() / 2, kFrameSize.height() / 2);
        for (const QPointF &edge : {QPointF(0.1, middle.y()), QPointF(kFrameSize.width() - 0.1, middle.y()),
                 QPointF(middle.x(), 0.1), QPointF(middle.x(), kFrameSize.height() - 0.1)})
            QVERIFY2(near(picture.pixelColor(scale.at(edge)), kSilver),
                qPrintable(QStringLiteral("no border at %1, %2 mm").arg(edge.x()).arg(edge.y())));

        // The card picture's cells at their places, 96 pixels to the inch,
        // sampled at a cell's upper-left inside corner, away from the digits.
        static const char *const kCells[3] = {"GBGBGBGBG", "BGBGBGBGG", "GBGBGBGBG"};
        for (int row = 1; row <= 3; ++row) {
            for (int column = 1; column <= 9; ++column) {
                const QPointF corner(
                    (32 + 50 * (column - 1) + 4) * kPicturePixelMm, (36 + 50 * (row - 1) + 4) * kPicturePixelMm);
                const bool grey = kCells[row - 1][column - 1] == 'G';
                QVERIFY2(near(picture.pixelColor(scale.at(corner)), grey ? kSilver : kCellBlue),
                    qPrintable(QStringLiteral("row %1, column %2 is not %3")
                                   .arg(row)
                                   .arg(column)
                                   .arg(grey ? "grey" : "blue")));
            }
        }
        // Below the picture, above the 0.35 mm border, the frame stays white.
        const double strip = (kPictureHeight * kPicturePixelMm + kFrameSize.height() - 0.35) / 2;
        QVERIFY(near(picture.pixelColor(scale.at({middle.x(), strip})), Qt::white));

        // The numbers' digits black in their labels' boxes, centred; two
        // digits may reach a little past a box.
        for (const QString &label : numberLabels()) {
            const QRectF box = labelBox(label);
            const QRect ink = inkIn(picture, scale.rect(box.adjusted(-1.5, 0, 1.5, 0)), Qt::black, 110);
            QVERIFY2(!ink.isEmpty(), qPrintable(label + ": no digits"));
            const double offCentre = scale.mm(ink.center().x()) - box.center().x();
            QVERIFY2(std::abs(offCentre) < 0.7,
                qPrintable(QStringLiteral("%1: %2 mm off centre").arg(label).arg(offCentre)));
        }
        // The card number yellow, inside its box and centred, however long.
        // Looked for up to 1.2 mm around the box: the grid's yellow border
        // lies 1.3 mm left of it.
        const QRectF numberBox = labelBox("KNo");
        const QRect yellow = inkIn(picture, scale.rect(numberBox.adjusted(-1.2, -2, 1.2, 2)), kYellow, 90);
        QVERIFY(!yellow.isEmpty());
        QVERIFY2(scale.rect(numberBox).adjusted(-1, -1, 1, 1).contains(yellow), "the card number leaves its box");
        QVERIFY(std::abs(scale.mm(yellow.center().x()) - numberBox.center().x()) < 0.7);
    }

    // The called numbers are ringed around their labels, the others not.
    void ringsCalledNumbers_data()
    {
        QTest::addColumn<QList<int>>("calledLabels"); // indices into numberLabels()
        QTest::newRow("nothing called") << QList<int> {};
        QTest::newRow("row A called") << QList<int> {0, 1, 2, 3, 4};
        QTest::newRow("row B called") << QList<int> {5, 6, 7, 8, 9};
        QTest::newRow("one of row C") << QList<int> {12};
    }
    void ringsCalledNumbers()
    {
        QFETCH(QList<int>, calledLabels);
        const Card card = CardCursor::card(1);
        const std::int32_t numbers[15] = {card.rowA[0], card.rowA[1], card.rowA[2], card.rowA[3], card.rowA[4],
            card.rowB[0], card.rowB[1], card.rowB[2], card.rowB[3], card.rowB[4], card.rowC[0], card.rowC[1],
            card.rowC[2], card.rowC[3], card.rowC[4]};
        CalledNumbers called;
        for (int index : calledLabels)
            called.set(std::size_t(numbers[index]));
        const QImage picture = cardPicture(card, called, kWidth).convertToFormat(QImage::Format_RGB32);
        const Scale scale(picture);
        for (int index = 0; index < 15; ++index) {
            const QString label = numberLabels()[index];
            const int red = ringPixelsAround(picture, scale, label);
            if (calledLabels.contains(index))
                QVERIFY2(red > 50, qPrintable(label + ": not ringed"));
            else
                QVERIFY2(red == 0, qPrintable(label + QStringLiteral(": %1 red pixels, not called").arg(red)));
        }
    }
};

QTEST_MAIN(TestCardPicture)
#include "tst_card_picture.moc"
