// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The card sheet's contents and its composed page, on an image and in a PDF.

#include "base/program_error.h"
#include "page_checker.h"
#include "sheet/card_artwork.h"
#include "sheet/card_sheet.h"
#include "sheet/font_substitutes.h"
#include "sheet/page_output.h"
#include "sheet/pdf_file_pages.h"
#include "sheet/sheet_pages.h"
#include "sheet/sheet_template.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <poppler-qt6.h>

using namespace zarneko;
using namespace zarneko::test;

namespace {

// A picture that is no bitmap: it draws itself on any painter, counting its
// draws, and ends as it is told.
struct Drawing final : PictureContent
{
    // `draws` is mutable because draw() is const. Every call draws the same green ellipse and
    // returns the outcome given at construction.
    explicit Drawing(DrawOutcome outcome)
        : outcome(outcome)
    { }
    QSize size() const override { return {300, 120}; }
    DrawOutcome draw(QPainter &painter) const override
    {
        ++draws;
        painter.setBrush(Qt::green);
        painter.drawEllipse(QRect(10, 10, 280, 100));
        return outcome;
    }
    DrawOutcome outcome;
    mutable int draws = 0;
};

const QColor kGrey(192, 192, 192);
const QColor kCellBlue(64, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kMagenta(255, 0, 255);
// At 200 dpi one millimetre is about 7.87 pixels, fine enough for the 0.1 mm to 0.2 mm probes
// below.
constexpr double kDpi = 200;

// Slots run from 1 to kSlotCount inclusive, matching the frame names the template carries.
void setAllPictures(CardSheet &sheet, const Picture &picture)
{
    for (int slot = 1; slot <= kSlotCount; ++slot)
        sheet.setPicture(toQString(frameName(slot)), picture);
}

Picture solidPicture(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return Picture::fromImage(image);
}

// An unreadable file gives an empty array, so the size checks fail instead of reading past the
// data.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSheetPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerFontSubstitutes(); }

    void storedBitmapHeader_data();
    void storedBitmapHeader();
    void artworkPixels_data();
    void artworkPixels();

    void artworkHasOnlyItsOwnColours();
    void artworkToolRemakesTheStoredGrid();
    void templateKeepsItsShape();
    void templateHoldsTheDescribedLabels_data();
    void templateHoldsTheDescribedLabels();
    void labelsLieInsideTheirCells_data();
    void labelsLieInsideTheirCells();

    void newSheetShowsZerosAndSharedArtwork();
    void targetsWriteTheirLabels();
    void badSlotOrFrameIsAnError();

    void pageOnImage_data();
    void pageOnImage();
    void checkerSeesFaults_data();
    void checkerSeesFaults();
    void bandStartsAtTheMargins();
    void replacementPictures_data();
    void replacementPictures();
    void emptyPictureLeavesTheFrameWhite();
    void cardNumbersStayInTheirBox_data();
    void cardNumbersStayInTheirBox();
    void replacedPicturesAreStoredOnce_data();
    void replacedPicturesAreStoredOnce();
    void pagesSayWhenAPictureWasCutShort_data();
    void pagesSayWhenAPictureWasCutShort();

    void savedPdfShowsTheSamePage();
    void landscapePageCarriesTheWholeSheetTurned();
    void pdfPagesAreTheComposedPages();
    void loadingABrokenFileFails_data();
    void loadingABrokenFileFails();
};

// The checked-in bitmap carries exactly the stored header.
void TestSheetPage::storedBitmapHeader_data()
{
    // BMP header fields are little-endian, given as byte offset, byte count and value. The numbers
    // agree with each other. Each 520-pixel row at 24 bits is 1560 bytes, already a multiple of 4,
    // so 1560 × 229 = 357240 bytes of pixels. Adding the 54-byte header gives 357294. 3780 pixels
    // per metre is 96 per inch.
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    QTest::addColumn<quint32>("value");
    QTest::newRow("file size") << 2 << 4 << 357294u;
    QTest::newRow("pixel offset") << 10 << 4 << 54u;
    QTest::newRow("header size") << 14 << 4 << 40u;
    QTest::newRow("width") << 18 << 4 << 520u;
    QTest::newRow("height, bottom row first") << 22 << 4 << 229u;
    QTest::newRow("planes") << 26 << 2 << 1u;
    QTest::newRow("bits per pixel") << 28 << 2 << 24u;
    QTest::newRow("no compression") << 30 << 4 << 0u;
    QTest::newRow("image size") << 34 << 4 << 357240u;
    QTest::newRow("96 per inch across") << 38 << 4 << 3780u;
    QTest::newRow("96 per inch down") << 42 << 4 << 3780u;
    QTest::newRow("no palette") << 46 << 4 << 0u;
}

void TestSheetPage::storedBitmapHeader()
{
    QFETCH(int, offset);
    QFETCH(int, size);
    QFETCH(quint32, value);
    // The stored bitmap lies two folders above the test data folder, under src/sheet.
    const QByteArray bmp = readFile(qEnvironmentVariable("ZARNEKO_TEST_DATA") + "/../../src/sheet/card_artwork.bmp");
    QCOMPARE(bmp.size(), 357294);
    QCOMPARE(bmp.left(2), QByteArray("BM"));
    quint32 field = 0;
    // The field is built from its last byte down. For example, bytes 08 02 00 00 at offset 18
    // become 0x0208, which is 520.
    for (int i = size - 1; i >= 0; --i)
        field = field << 8 | quint8(bmp[offset + i]);
    QCOMPARE(field, value);
}

void TestSheetPage::artworkPixels_data()
{
    // The grid's cells sit on a 50-pixel pitch. A cell's inside spans 47 pixels, from x 32 to 78.
    // A white line at 79, the blue grid line at 80 and a white line at 81 follow, so the next cell
    // starts at 82. The centres are 32 + 23 = 55 across, and 36 + 23 = 59 down in row 1 (109 in
    // row 2). Column 9's centre is 55 + 400 = 455.
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("row 1 column 1 centre: number cell") << QPoint(55, 59) << kGrey;
    QTest::newRow("row 2 column 1 centre: card-number cell") << QPoint(55, 109) << kCellBlue;
    QTest::newRow("row 2 column 9 centre: number cell") << QPoint(455, 109) << kGrey;
    QTest::newRow("row 1 column 2: blank cell") << QPoint(105, 59) << kCellBlue;
    QTest::newRow("row 3 column 8: blank cell") << QPoint(405, 159) << kCellBlue;
    QTest::newRow("cell inside starts at x 32") << QPoint(32, 36) << kGrey;
    QTest::newRow("cell inside ends at x 78") << QPoint(78, 82) << kGrey;
    QTest::newRow("white line before the grid line") << QPoint(79, 59) << QColor(Qt::white);
    QTest::newRow("blue grid line") << QPoint(80, 59) << kCellBlue;
    QTest::newRow("white line after the grid line") << QPoint(81, 59) << QColor(Qt::white);
    QTest::newRow("red outer border left") << QPoint(26, 100) << kRed;
    QTest::newRow("yellow border") << QPoint(27, 100) << QColor(255, 255, 0);
    QTest::newRow("blue inner border") << QPoint(30, 100) << kCellBlue;
    QTest::newRow("white inside the border") << QPoint(31, 100) << QColor(Qt::white);
    QTest::newRow("red outer border bottom") << QPoint(200, 188) << kRed;
    QTest::newRow("red outer border right") << QPoint(484, 60) << kRed;
    QTest::newRow("columns cut off on the sheet are white") << QPoint(516, 120) << QColor(Qt::white);
}

void TestSheetPage::artworkPixels()
{
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    const Picture artwork = cardArtwork();
    QCOMPARE(artwork.size(), QSize(520, 229));
    // pixelColor is compared exactly, so even a one-step shift in a channel fails.
    QCOMPARE(artwork.toImage().pixelColor(at), colour);
}

// No smoothing leaks in-between colours into the picture.
void TestSheetPage::artworkHasOnlyItsOwnColours()
{
    // These are the eight colours the artwork may use. Anything else would come from blending.
    const QList<QRgb> palette {qRgb(255, 255, 255), qRgb(192, 192, 192), qRgb(64, 0, 255), qRgb(0, 0, 255),
        qRgb(255, 255, 0), qRgb(255, 0, 0), qRgb(128, 0, 0), qRgb(0, 0, 0)};
    const QImage image = cardArtwork().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY2(
                palette.contains(image.pixel(x, y) | 0xff000000u), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

// The checked-in picture is what the tool draws: its grid and borders match
// pixel for pixel (the lettering depends on the installed fonts).
void TestSheetPage::artworkToolRemakesTheStoredGrid()
{
    QTemporaryDir dir;
    const QString made = dir.filePath("card.bmp");
    QProcess tool;
    tool.start(QStringLiteral(ZARNEKO_ARTWORK_TOOL), {made});
    QVERIFY(tool.waitForFinished(-1));
    QCOMPARE(tool.exitCode(), 0);
    const QByteArray bytes = readFile(made);
    QCOMPARE(bytes.size(), 357294);
    const QImage remade = QImage::fromData(bytes, "BMP");
    // The rectangle covers x 26 to 484 and y 30 to 188, from the red outer border on the left to
    // the red borders on the right and bottom. It takes in all cells but none of the area outside
    // the grid.
    const QRect grid(26, 30, 459, 159);
    // Both sides are converted to RGB32 so that a different pixel format alone cannot make them
    // unequal.
    QCOMPARE(remade.copy(grid).convertToFormat(QImage::Format_RGB32),
        cardArtwork().toImage().copy(grid).convertToFormat(QImage::Format_RGB32));
}

// The template as it comes out on paper: the last frame's border closes the
// band, every label prints over its picture, and each slot stands 71.967 mm
// below the one before.
void TestSheetPage::templateKeepsItsShape()
{
    CardSheet sheet;
    setAllPictures(sheet, solidPicture(520, 229, kRed));
    for (int slot = 1; slot <= kSlotCount; ++slot)
        for (int i = 0; i < kTargetsPerCard; ++i)
            sheet.targets(slot)[std::size_t(i)]->setCaption("8");
    // Magenta paper shows wherever the band leaves the page bare, so the band's end is visible. At
    // x 50 mm the red picture runs to 287.9 mm, the grey frame border lies at 288.2 mm and the
    // paper starts by 288.5 mm.
    const PageProbe p(renderPage(sheet.page(), kDpi, kMagenta), kDpi);
    QVERIFY(near(p.at({50, 287.9}), kRed));
    QVERIFY(near(p.at({50, 288.2}), kGrey));
    QVERIFY(near(p.at({50, 288.5}), kMagenta));

    // The top of the ink in a label's columns, in millimetres, from a frame's top on.
    const auto inkTop = [&](const char *index, double mmDown) {
        // The search area starts 2 mm inside the frame's left edge at 36.46 mm and its top at
        // 11.59 mm plus the slot's offset. It spans 130 × 62 mm but is narrowed to the label's own
        // columns. The first near-black pixel found row by row from the top gives the ink's top in
        // millimetres. If there is none, the result is -1.
        const QRectF area(36.46 + 2, 11.59 + mmDown, 130, 62);
        const QRect pixels = p.pixelRect(area).toRect();
        const QRectF label = sheetLabel(index).mm;
        const QRect columns = p.pixelRect(QRectF(label.left(), 0, label.width(), 1)).toRect();
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = columns.left(); x <= columns.right(); ++x)
                if (near(p.image().pixelColor(x, y), Qt::black, 60))
                    return y * 25.4 / kDpi;
        return -1.0;
    };
    constexpr double kSlotPitchMm = 71.967;
    for (const char *index : {"Ka1", "Kb4"}) { // nothing above them in their columns
        const double first = inkTop(index, 0);
        QVERIFY2(first > 0, "no label ink over the picture");
        for (int slot = 2; slot <= kSlotCount; ++slot) {
            const double top = inkTop(index, (slot - 1) * kSlotPitchMm);
            // Slot k's ink must sit (k − 1) × 71.967 mm below slot 1's, within 0.2 mm. For slot 3,
            // that is 143.934 mm.
            QVERIFY2(std::abs(top - first - (slot - 1) * kSlotPitchMm) < 0.2,
                qPrintable(
                    QStringLiteral("label %1 of slot %2 at %3 mm").arg(QLatin1String(index)).arg(slot).arg(top)));
        }
    }
}

// Every label of the template stands where the sheet's design puts it,
// to a millionth of a millimetre.
void TestSheetPage::templateHoldsTheDescribedLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRectF>("mm");
    QTest::addColumn<bool>("cardNumber");
    for (const LabelBox &label : sheetLabels())
        QTest::newRow(qPrintable(label.name)) << label.name << label.mm << label.cardNumber;
}

void TestSheetPage::templateHoldsTheDescribedLabels()
{
    QFETCH(QString, name);
    QFETCH(QRectF, mm);
    QFETCH(bool, cardNumber);
    // Template positions are in tenths of a millimetre. Adding the 100-tenth margin and dividing
    // by 10 gives paper millimetres, so an element at 0 lands at 10 mm.
    const TemplateElement *label = findElement(name.toStdString());
    QVERIFY(label);
    QCOMPARE(label->kind, cardNumber ? ElementKind::CardNumberLabel : ElementKind::NumberLabel);
    // Template positions count from the band, which starts at the 10 mm margins.
    const QRectF onPaper((label->left + 100) / 10, (label->top + 100) / 10, label->width / 10, label->height / 10);
    for (const auto &[got, described] : {std::pair {onPaper.left(), mm.left()}, {onPaper.top(), mm.top()},
             {onPaper.width(), mm.width()}, {onPaper.height(), mm.height()}})
        QVERIFY2(std::abs(got - described) < 1e-6,
            qPrintable(QStringLiteral("%1 mm, described %2 mm").arg(got, 0, 'f', 7).arg(described, 0, 'f', 7)));
}

// Each label's box, seen in picture pixels, lies inside its cell's 47 x 47
// inside, in every slot.
void TestSheetPage::labelsLieInsideTheirCells_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // Indices 0 to 4 lie in row 1 and 5 to 9 in row 2 (i / 5 + 1). Indices 10 to 14 lie in row 3,
    // and index 15, the card number, sits in row 2 column 1. Their columns are listed here, so row
    // 2 holds columns 2, 4, 6, 8 and 9.
    const int columns[16] = {1, 3, 5, 7, 9, 2, 4, 6, 8, 9, 1, 3, 5, 7, 9, 1};
    for (int i = 0; i < 16; ++i)
        QTest::newRow(labelName(1, i).data()) << i << (i == 15 ? 2 : i / 5 + 1) << columns[i];
}

void TestSheetPage::labelsLieInsideTheirCells()
{
    QFETCH(int, index);
    QFETCH(int, row);
    QFETCH(int, column);
    // At the picture's 96 dpi a pixel is 25.4 / 96 mm, which is 254 / 96, about 2.646, tenths of a
    // millimetre.
    const double tenthsPerPixel = 254.0 / 96;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const TemplateElement *frame = findElement(frameName(slot));
        const TemplateElement *label = findElement(labelName(slot, index));
        // The label's offset from its own frame, in picture pixels, is measured against the cell's
        // inside. For example, row 2 column 3 gives the 47 × 47 square at 132, 86. The 0.01-pixel
        // slack absorbs rounding.
        const QRectF box((label->left - frame->left) / tenthsPerPixel, (label->top - frame->top) / tenthsPerPixel,
            label->width / tenthsPerPixel, label->height / tenthsPerPixel);
        const QRectF cell(32 + 50 * (column - 1), 36 + 50 * (row - 1), 47, 47);
        QVERIFY2(cell.adjusted(-0.01, -0.01, 0.01, 0.01).contains(box), labelName(slot, index).data());
    }
}

void TestSheetPage::newSheetShowsZerosAndSharedArtwork()
{
    CardSheet sheet;
    for (int slot = 1; slot <= kSlotCount; ++slot)
        for (int i = 0; i < kTargetsPerCard; ++i)
            QCOMPARE(sheet.caption(toQString(labelName(slot, i))), QStringLiteral("0"));
    for (int slot = 1; slot <= kSlotCount; ++slot)
        QCOMPARE(sheet.picture(toQString(frameName(slot))).content(), cardArtwork().content());
    // Without this check, two empty pictures would pass the comparison above.
    QVERIFY(!cardArtwork().isEmpty());
}

void TestSheetPage::targetsWriteTheirLabels()
{
    CardSheet sheet;
    sheet.targets(2)[8]->setCaption("77");
    sheet.targets(4)[15]->setCaption("1234");
    QCOMPARE(sheet.caption("Kb14"), QStringLiteral("77"));
    QCOMPARE(sheet.caption("KNo3"), QStringLiteral("1234"));
    // A page taken before a change keeps what it had.
    const SheetPage before = sheet.page();
    sheet.targets(2)[8]->setCaption("5");
    QCOMPARE(before.captions.value("Kb14"), QStringLiteral("77"));
    QCOMPARE(sheet.caption("Kb14"), QStringLiteral("5"));
}

void TestSheetPage::badSlotOrFrameIsAnError()
{
    CardSheet sheet;
    // Slots run from 1 to kSlotCount, so 0 and 5 fall just outside. "QRImage2" is no frame of the
    // template.
    QVERIFY_THROWS_EXCEPTION(ProgramError, sheet.targets(0));
    QVERIFY_THROWS_EXCEPTION(ProgramError, sheet.targets(5));
    QVERIFY_THROWS_EXCEPTION(ProgramError, sheet.setPicture("QRImage2", Picture()));
}

void TestSheetPage::pageOnImage_data()
{
    QTest::addColumn<bool>("afterSet");
    QTest::newRow("right after start-up: zeros") << false;
    QTest::newRow("after a set") << true;
}

void TestSheetPage::pageOnImage()
{
    QFETCH(bool, afterSet);
    CardSheet sheet;
    if (afterSet)
        writeCaptions(sheet, knownSetCaptions());
    // The page is checked against the sheet's own captions, so the start-up case expects zeros
    // everywhere.
    const QStringList failures = checkSheetPage(renderPage(sheet.page(), kDpi), kDpi, sheet.page().captions);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
}

// The page checks bite: pages that are wrong in one way each fail them.
void TestSheetPage::checkerSeesFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("no artwork in the frames") << "no artwork";
    QTest::newRow("page shifted 1 mm down") << "shifted";
    QTest::newRow("captions other than expected") << "zeros";
}

void TestSheetPage::checkerSeesFaults()
{
    QFETCH(QString, fault);
    CardSheet sheet;
    const auto captions = knownSetCaptions();
    // In the "zeros" case the sheet keeps its start-up zeros while the check expects the known
    // set, so captions differ.
    if (fault != "zeros")
        writeCaptions(sheet, captions);
    if (fault == "no artwork")
        setAllPictures(sheet, Picture());
    QImage page = renderPage(sheet.page(), kDpi);
    // The page is wiped and composed again under a translation of kDpi / 25.4 pixels, which is 1
    // mm, about 7.87 pixels at 200 dpi.
    if (fault == "shifted") {
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.translate(0, kDpi / 25.4);
        composePage(painter, sheet.page());
    }
    QVERIFY(!checkSheetPage(page, kDpi, captions).isEmpty());
}

// On coloured paper the band's white shows: from the top and left margins,
// 1.34 mm into the bottom margin.
void TestSheetPage::bandStartsAtTheMargins()
{
    CardSheet sheet;
    const PageProbe p(renderPage(sheet.page(), kDpi, kMagenta), kDpi);
    // Each edge is probed 0.1 mm to 0.15 mm on either side. The band starts at the 10 mm left and
    // top margins and ends at 200 mm, 10 mm short of the right edge. At the bottom it runs past
    // 287 mm to about 288.34 mm.
    QVERIFY(near(p.at({9.9, 100}), kMagenta));
    QVERIFY(near(p.at({10.1, 100}), Qt::white));
    QVERIFY(near(p.at({100, 9.9}), kMagenta));
    QVERIFY(near(p.at({100, 10.1}), Qt::white));
    QVERIFY(near(p.at({199.85, 100}), Qt::white));
    QVERIFY(near(p.at({200.1, 100}), kMagenta));
    QVERIFY(near(p.at({15, 288.2}), Qt::white));
    QVERIFY(near(p.at({15, 288.5}), kMagenta));
}

void TestSheetPage::replacementPictures_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSizeF>("redMm"); // how far the red reaches from the frame's corner
    // Frames are 136.00 x 61.38 mm (slot 4: 60.85); the border takes 0.35 mm.
    QTest::newRow("card-sized: right columns cut, white strip below") << QSize(520, 229) << QSizeF(135.65, 60.59);
    QTest::newRow("small: top-left corner only") << QSize(200, 100) << QSizeF(52.92, 26.46);
    QTest::newRow("twice as large: not scaled, cut") << QSize(1040, 458) << QSizeF(135.65, 61.03);
}

void TestSheetPage::replacementPictures()
{
    QFETCH(QSize, size);
    QFETCH(QSizeF, redMm);
    CardSheet sheet;
    setAllPictures(sheet, solidPicture(size.width(), size.height(), kRed));
    const PageProbe p(renderPage(sheet.page(), kDpi), kDpi);
    const double left = 36.46;
    // These are the tops of the frames in slots 1 to 3. Red must reach to 0.2 mm short of the
    // expected extent and stop by 0.2 mm past it, in both directions.
    for (double top : {11.59, 83.55, 155.52}) {
        QVERIFY(near(p.at({left + 0.5, top + 0.5}), kRed));
        QVERIFY(near(p.at({left + redMm.width() - 0.2, top + redMm.height() - 0.2}), kRed));
        QVERIFY(!near(p.at({left + redMm.width() + 0.2, top + 5}), kRed));
        QVERIFY(!near(p.at({left + 5, top + redMm.height() + 0.2}), kRed));
    }
    // Slot 4's frame is a picture pixel shorter: its border cuts the big one sooner.
    const double top4 = 227.49;
    // Slot 4's inside is 60.85 − 0.35 = 60.50 mm high. The card-sized 60.59 mm and the 61.03 mm
    // pictures are therefore both cut at 60.50 mm, while the small one keeps its 26.46 mm.
    QVERIFY(!near(p.at({left + 5, top4 + std::min(redMm.height(), 60.50) + 0.2}), kRed));
}

// Without a picture the frame stays white inside; border and digits still print.
void TestSheetPage::emptyPictureLeavesTheFrameWhite()
{
    CardSheet sheet;
    setAllPictures(sheet, Picture());
    sheet.targets(1)[0]->setCaption("88");
    const PageProbe p(renderPage(sheet.page(), kDpi), kDpi);
    // 0.15 mm right of the frame's left edge lies on its grey border. The point at 60, 40 mm lies
    // inside the empty frame.
    QVERIFY(near(p.at({36.46 + 0.15, 40}), kGrey));
    QVERIFY(near(p.at({60, 40}), Qt::white));
    const QRect box = p.pixelRect(sheetLabel("Ka1").mm).toRect();
    int black = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            black += near(p.image().pixelColor(x, y), Qt::black, 60) ? 1 : 0;
    // More than 100 dark pixels inside Ka1's box show that the digits were drawn over the white.
    QVERIFY(black > 100);
}

// Card numbers of any length stay inside their blue box, centred; those that
// fit keep the label's own size.
void TestSheetPage::cardNumbersStayInTheirBox_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("smaller");
    const QStringList numbers {
        "1", "12", "123", "1234", "12345", "123456", "1234567", "12345678", "123456789", "2147483647", "10000000000"};
    for (const QString &number : numbers)
        QTest::addRow("%lld characters", qlonglong(number.size())) << number << (number.size() > 3);
}

void TestSheetPage::cardNumbersStayInTheirBox()
{
    QFETCH(QString, number);
    QFETCH(bool, smaller);
    const auto inkOf = [](const QString &caption) {
        CardSheet sheet;
        // Empty pictures remove the artwork's yellow border, so yellow pixels near the box can
        // only be the card number's digits. Target 15 of slot 2 writes the label KNo1 probed here.
        setAllPictures(sheet, Picture()); // nothing yellow but the digits
        sheet.targets(2)[15]->setCaption(caption.toStdString());
        const PageProbe p(renderPage(sheet.page(), kDpi), kDpi);
        const QRectF box = sheetLabel("KNo1").mm;
        // Everywhere the digits could reach: the box and a wide margin.
        const QRect area = p.pixelRect(box.adjusted(-20, -5, 20, 5)).toRect();
        QRect ink;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (near(p.image().pixelColor(x, y), QColor(255, 255, 0), 90))
                    ink |= QRect(x, y, 1, 1);
        return std::pair {ink, p.pixelRect(box)};
    };
    const auto [ink, box] = inkOf(number);
    QVERIFY(!ink.isEmpty());
    // One pixel of slack allows for antialiased edges where the box is rounded to pixels.
    QVERIFY2(box.adjusted(-1, -1, 1, 1).contains(ink),
        qPrintable(QStringLiteral("ink %1,%2 %3x%4 outside the box %5,%6 %7x%8")
                       .arg(ink.x())
                       .arg(ink.y())
                       .arg(ink.width())
                       .arg(ink.height())
                       .arg(box.x())
                       .arg(box.y())
                       .arg(box.width())
                       .arg(box.height())));
    // 0.4 mm is about 3.1 pixels at 200 dpi.
    const double offCentre = (ink.center().x() - box.center().x()) * 25.4 / kDpi;
    QVERIFY2(std::abs(offCentre) < 0.4, qPrintable(QString::number(offCentre)));
    // The digits' height tells the size: that of a lone digit, or less.
    const int fullHeight = inkOf(QStringLiteral("8")).first.height();
    // A string of 8s the same length as the number is used, so the height shows only the size
    // chosen for that length and not which digits it holds.
    const int height = inkOf(QString(number.size(), QLatin1Char('8'))).first.height();
    if (smaller)
        QVERIFY2(height < fullHeight, qPrintable(QStringLiteral("%1 against %2").arg(height).arg(fullHeight)));
    else
        QCOMPARE(height, fullHeight);
}

// However many frames and pages show a picture, a PDF document carries it
// once: the stored artwork, and a picture loaded anew into each frame.
void TestSheetPage::replacedPicturesAreStoredOnce_data()
{
    QTest::addColumn<QString>("pictures");
    QTest::newRow("stored artwork") << "artwork";
    QTest::newRow("a bitmap read four times") << "bitmap";
    QTest::newRow("a metafile read four times") << "metafile";
}

void TestSheetPage::replacedPicturesAreStoredOnce()
{
    QFETCH(QString, pictures);
    QHash<QString, Picture> frames;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        Picture picture = cardArtwork();
        if (pictures == "bitmap") {
            // copy() gives each frame pixels of its own, so sharing must come from the picture's
            // content, not from one buffer.
            picture = Picture::fromImage(cardArtwork().bitmap().copy()); // pixels of its own
        } else if (pictures == "metafile") {
            // Each frame gets a Drawing object of its own, yet the file must still carry a single
            // image.
            picture = Picture(std::make_shared<Drawing>(DrawOutcome::Whole));
        }
        frames.insert(toQString(frameName(slot)), picture);
    }
    // Five empty sets give five pages that all show the same four frames.
    const std::vector<CardSet> sets(5);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheets.pdf");
    QVERIFY(savePdf(pdf, *SheetPages::ofSets(sets, frames)));
    const QByteArray bytes = readFile(pdf);
    // The single image object and the absence of /DCTDecode mean one picture is stored once and
    // without JPEG compression.
    QCOMPARE(bytes.count("/Subtype /Image"), 1);
    QVERIFY(!bytes.contains("/DCTDecode"));
}

void TestSheetPage::savedPdfShowsTheSamePage()
{
    CardSheet sheet;
    writeCaptions(sheet, knownSetCaptions());
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    QVERIFY(savePdf(pdf, *SheetPages::ofSheet(sheet.page())));

    const QByteArray bytes = readFile(pdf);
    qInfo("saved sheet PDF: %lld bytes", qlonglong(bytes.size()));
    // The four frames share one picture, so the file carries it once.
    QCOMPARE(bytes.count("/Subtype /Image"), 1);
    // Stored without loss: JPEG would blur the picture's lines and colours.
    QVERIFY(!bytes.contains("/DCTDecode"));
    // Poppler must be able to open the file and find exactly one page.
    const auto document = Poppler::Document::load(pdf);
    QVERIFY(document);
    QCOMPARE(document->numPages(), 1);

    QString error;
    // pdftoppm renders at the same 200 dpi, so the checker's millimetre positions apply to the
    // rendered page unchanged.
    const QImage page = pdfToImage(pdf, int(kDpi), &error);
    QVERIFY2(!page.isNull(), qPrintable(error));
    const QStringList failures = checkSheetPage(page, kDpi, knownSetCaptions());
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));

    // And read back for viewing: one A4 page.
    const auto pages = PdfFilePages::read(pdf);
    QCOMPARE(pages->pageCount(), 1);
    QVERIFY(std::abs(pages->pageMillimetres(0).width() - 210) < 0.5);
    QVERIFY(std::abs(pages->pageMillimetres(0).height() - 297) < 0.5);
}

// In landscape the page is 297 mm wide and 210 mm high and carries the
// whole sheet turned a quarter to the left: turned back, every element is
// where it is on the upright page, slots 3 and 4 included.
void TestSheetPage::landscapePageCarriesTheWholeSheetTurned()
{
    CardSheet sheet;
    writeCaptions(sheet, knownSetCaptions());
    QTemporaryDir dir;
    const QString pdf = dir.filePath("yatay.pdf");
    {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The QFile is closed at the end of this block, so all of the PDF is on disk before
        // Poppler opens it.
        QVERIFY(writePdf(file, *SheetPages::ofSheet(sheet.page()), {}, QPageLayout::Landscape));
    }
    const auto document = Poppler::Document::load(pdf);
    QVERIFY(document);
    const QSizeF points = document->page(0)->pageSizeF();
    // 297 mm is about 841.9 pt and 210 mm about 595.3 pt, each checked within 1 pt.
    QVERIFY2(std::abs(points.width() - 297 / 25.4 * 72) < 1 && std::abs(points.height() - 210 / 25.4 * 72) < 1,
        qPrintable(QStringLiteral("%1 x %2 pt").arg(points.width()).arg(points.height())));

    QString error;
    const QImage page = pdfToImage(pdf, int(kDpi), &error);
    QVERIFY2(!page.isNull(), qPrintable(error));
    // With y pointing down, a positive rotation in QTransform turns the image clockwise. This
    // undoes the quarter turn to the left and gives back a 210 × 297 mm page.
    const QImage upright = page.transformed(QTransform().rotate(90));
    const QStringList failures = checkSheetPage(upright, kDpi, knownSetCaptions());
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
}

// Page k of a PDF file of ten sheets is, pixel for pixel, the page the
// composer makes for set k on its own, and carries set k's cards.
void TestSheetPage::pdfPagesAreTheComposedPages()
{
    constexpr int kSheets = 10;
    // Pixel equality is checked at 100 dpi to keep the twenty renderings small. The full check at
    // 200 dpi runs only for the first and last pages.
    constexpr int kResolution = 100;
    const std::vector<CardSet> sets = startUpSets(kSheets);
    // A fresh sheet's pictures are the stored artwork in every frame.
    const QHash<QString, Picture> pictures = CardSheet().page().pictures;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("ten.pdf");
    QVERIFY(savePdf(pdf, *SheetPages::ofSets(sets, pictures)));
    for (int k = 1; k <= kSheets; ++k) {
        const CardSet &set = sets[std::size_t(k - 1)];
        const QString single = dir.filePath(QStringLiteral("set%1.pdf").arg(k));
        QVERIFY(savePdf(single, *SheetPages::ofSheet(sheetPageOfSet(set, pictures))));
        QString error;
        const QImage page = pdfToImage(pdf, kResolution, &error, k);
        QVERIFY2(!page.isNull(), qPrintable(error));
        // QImage equality compares every pixel, so the page from the ten-sheet file must match the
        // single-set file exactly.
        QCOMPARE(page, pdfToImage(single, kResolution, &error));
        if (k != 1 && k != kSheets)
            continue; // what each page carries is checked on paper by the printing test
        const QStringList failures = checkSheetPage(pdfToImage(pdf, int(kDpi), &error, k), kDpi, setCaptions(set));
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(k) + failures.join('\n')));
    }
}

void TestSheetPage::loadingABrokenFileFails_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("plain text") << QByteArray("Zarneko Kart\n");
    QTest::newRow("a bitmap, not a PDF") << readFile(
        qEnvironmentVariable("ZARNEKO_TEST_DATA") + "/../../src/sheet/card_artwork.bmp");
    QTest::newRow("PDF cut after its header") << QByteArray("%PDF-1.4\n1 0 obj\n<< /Type /Catalog");
    // "-" and "/" are markers, not contents. "-" creates no file at all, and "/" makes a folder
    // named like the file.
    QTest::newRow("missing file") << QByteArray("-");
    QTest::newRow("a folder") << QByteArray("/");
}

void TestSheetPage::loadingABrokenFileFails()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath("broken.pdf");
    if (content == "/") {
        QVERIFY(QDir(dir.path()).mkdir("broken.pdf"));
    } else if (content != "-") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Each broken input must end in a ProgramError rather than an empty or partial page list.
    QVERIFY_THROWS_EXCEPTION(ProgramError, PdfFilePages::read(path));
}

// The pictures are prepared once for all pages; a picture whose draw ran out
// of work shows the same part on every page, and the pages say so once.
void TestSheetPage::pagesSayWhenAPictureWasCutShort_data()
{
    QTest::addColumn<bool>("cutShort");
    QTest::newRow("drawn whole") << false;
    QTest::newRow("cut short") << true;
}

void TestSheetPage::pagesSayWhenAPictureWasCutShort()
{
    QFETCH(bool, cutShort);
    const auto drawing = std::make_shared<Drawing>(cutShort ? DrawOutcome::CutShort : DrawOutcome::Whole);
    QHash<QString, Picture> frames;
    for (int slot = 1; slot <= kSlotCount; ++slot)
        frames.insert(toQString(frameName(slot)), slot == 2 ? Picture(drawing) : cardArtwork());
    const auto sets = SheetPages::ofSets(std::vector<CardSet>(5), frames);
    QCOMPARE(sets->pictureCutShort(), cutShort);
    // Building five pages prepares the drawing once, not once per page or per frame.
    QCOMPARE(drawing->draws, 1);
    QImage page(100, 100, QImage::Format_RGB32);
    QPainter painter(&page);
    sets->paintPage(painter, 4);
    QCOMPARE(drawing->draws, 1); // pages show the prepared picture, drawn once
    SheetPage sheet;
    sheet.pictures = frames;
    QCOMPARE(SheetPages::ofSheet(sheet)->pictureCutShort(), cutShort);
    // A set without frames has no picture to cut short.
    QCOMPARE(SheetPages::ofSets(std::vector<CardSet>(1), {})->pictureCutShort(), false);
}

QTEST_MAIN(TestSheetPage)
#include "tst_sheet_page.moc"
