// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The card of a claim check: the printed card cut from the composed sheet,
// called numbers ringed where their labels print.
#include "caller/card_picture.h"
#include "card/card_cursor.h"
#include "sheet/card_artwork.h"
#include "sheet/font_substitutes.h"
#include "sheet/sheet_page.h"
#include "sheet/sheet_template.h"

#include <QPainter>
#include <QTest>

using namespace zarneko;

namespace {

constexpr int kWidth = 800;

// The whole sheet with the card in slot 1, at the resolution cardPicture
// chooses for kWidth, and where slot 1's frame lies on it in pixels.
struct WholeSheet
{
    QImage image;
    double pixelsPerTenth;
};

WholeSheet wholeSheet(const Card &card)
{
    const TemplateElement &frame = *findElement("QRImage1");
    const int dpi = int(std::lround(kWidth * 254.0 / frame.width));
    WholeSheet sheet {QImage(int(2100 * dpi / 254.0), int(2970 * dpi / 254.0), QImage::Format_RGB32), dpi / 254.0};
    sheet.image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    sheet.image.setDotsPerMeterY(sheet.image.dotsPerMeterX());
    sheet.image.fill(Qt::white);
    SheetPage page;
    page.pictures.insert(QStringLiteral("QRImage1"), cardArtwork());
    const QList<CardNumber> numbers {card.rowA[0], card.rowA[1], card.rowA[2], card.rowA[3], card.rowA[4], card.rowB[0],
        card.rowB[1], card.rowB[2], card.rowB[3], card.rowB[4], card.rowC[0], card.rowC[1], card.rowC[2], card.rowC[3],
        card.rowC[4], card.number};
    for (int i = 0; i < 16; ++i)
        page.captions.insert(toQString(labelName(1, i)), QString::number(numbers[i]));
    QPainter painter(&sheet.image);
    composePage(painter, page);
    return sheet;
}

// Where a label's ring passes straight above its digits, in the card picture.
QPoint ringTop(int labelIndex, double pixelsPerTenth)
{
    const TemplateElement &frame = *findElement("QRImage1");
    const QRectF label = findElement(labelName(1, labelIndex))->rect();
    return QPoint(int((label.center().x() - frame.left) * pixelsPerTenth),
        int((label.top() + 38 - 52 - frame.top) * pixelsPerTenth));
}

bool reddish(QRgb pixel)
{
    return qRed(pixel) > 150 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

} // namespace

class TestCardPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerFontSubstitutes(); }

    // Nothing called: pixel for pixel the sheet's own slot 1, for cards near
    // and far, narrow and wide card numbers.
    void printedAsOnTheSheet_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("card 1") << 1;
        QTest::newRow("card 6, slot 2") << 6;
        QTest::newRow("card 1234567") << 1234567;
    }
    void printedAsOnTheSheet()
    {
        QFETCH(int, number);
        const Card card = CardCursor::card(number);
        const QImage picture = cardPicture(card, CalledNumbers(), kWidth);
        QVERIFY(std::abs(picture.width() - kWidth) <= 3);

        const WholeSheet sheet = wholeSheet(card);
        const TemplateElement &frame = *findElement("QRImage1");
        const QPoint corner(int(std::lround((100 + frame.left) * sheet.pixelsPerTenth)),
            int(std::lround((100 + frame.top) * sheet.pixelsPerTenth)));
        QCOMPARE(picture, sheet.image.copy(QRect(corner, picture.size())));
    }

    // Row A called: its five numbers ringed, rows B and C not.
    void ringsCalledNumbers()
    {
        const Card card = CardCursor::card(1);
        CalledNumbers called;
        for (std::int32_t n : card.rowA)
            called.set(std::size_t(n));
        const QImage picture = cardPicture(card, called, kWidth);
        const double pixelsPerTenth = picture.width() / findElement("QRImage1")->width;
        for (int i = 0; i < 15; ++i) {
            const QPoint at = ringTop(i, pixelsPerTenth);
            QCOMPARE(reddish(picture.pixel(at)), i < 5);
        }
    }
};

QTEST_MAIN(TestCardPicture)
#include "tst_card_picture.moc"
