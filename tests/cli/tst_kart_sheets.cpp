// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// zarneko-kart's PDF pages against the window's own: page k of a run is the
// page the window prints after the same sets from start-up, pixel for pixel.
#include "card/batch_run.h"
#include "card/card_cursor.h"
#include "kart_process.h"
#include "page_checker.h"
#include "picture/picture_loader.h"
#include "sheet/card_sheet.h"
#include "sheet/font_substitutes.h"
#include "sheet/page_output.h"
#include "sheet/sheet_pages.h"
#include "sheet/sheet_template.h"

#include <poppler-qt6.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zarneko;

namespace {

// The window's sheet after `sets` sets from start-up (batches of the largest
// count as far as needed, then one click on "Tek Oluştur"), over a picture
// file if one is given, saved as the window saves and prints its sheet.
void saveWindowSheet(std::int64_t sets, const QString &pictureFile, const QString &pdf)
{
    CardRandom random;
    CardSheet sheet;
    CardSeries series(random, [] { return false; });
    for (int slot = 1; slot <= kSlotsPerSet; ++slot) {
        SlotTargets targets;
        targets.sheet = sheet.targets(slot);
        series.bindSlot(slot, targets);
    }
    struct : CardLog
    {
        void writeCell(int, int, std::string_view) override { }
    } log;
    BatchRun batch(series, log);
    constexpr std::int64_t kMostSetsOfABatch = 2147483647 / kSlotsPerSet;
    for (std::int64_t left = sets - 1; left > 0; left -= kMostSetsOfABatch)
        batch.run(std::to_string(std::min(left, kMostSetsOfABatch) * kSlotsPerSet));
    series.makeCardSet();
    if (!pictureFile.isEmpty())
        for (int slot = 1; slot <= kSlotCount; ++slot)
            sheet.setPicture(toQString(frameName(slot)), loadPicture(pictureFile));
    QVERIFY(savePdf(pdf, *SheetPages::ofSheet(sheet.page())));
}

} // namespace

class TestKartSheets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerFontSubstitutes(); }

    void pageIsTheWindowsPage_data()
    {
        QTest::addColumn<qint64>("fromCard");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<int>("page");
        QTest::addColumn<qint64>("setsBefore"); // sets the window has made when it prints that page
        QTest::addColumn<QString>("picture");
        const QString picture = QStringLiteral(ZARNEKO_PICTURE_FIXTURES "/rle8.bmp");
        QTest::newRow("first page") << qint64(1) << 3 << 1 << qint64(1) << QString();
        QTest::newRow("third page") << qint64(1) << 3 << 3 << qint64(3) << QString();
        QTest::newRow("from card 9") << qint64(9) << 2 << 2 << qint64(4) << QString();
        QTest::newRow("from card 10, inside its set") << qint64(10) << 1 << 1 << qint64(3) << QString();
        QTest::newRow("over a picture file") << qint64(1) << 2 << 2 << qint64(2) << picture;
        QTest::newRow("from the largest 32-bit number, its set's fourth card past it")
            << qint64(2147483647) << 2 << 1 << qint64(536870912) << QString();
        QTest::newRow("the last set") << qint64(kLastCardNumber) << 1 << 1 << qint64(kLastCardNumber / 4) << QString();
    }
    void pageIsTheWindowsPage()
    {
        QFETCH(qint64, fromCard);
        QFETCH(int, sheets);
        QFETCH(int, page);
        QFETCH(qint64, setsBefore);
        QFETCH(QString, picture);
        QTemporaryDir folder;
        const QString window = folder.filePath(QStringLiteral("window.pdf"));
        saveWindowSheet(setsBefore, picture, window);

        QStringList arguments {
            "pdf", "--sheets", QString::number(sheets), "--from-card", QString::number(fromCard), "-o", "kart.pdf"};
        if (!picture.isEmpty())
            arguments << "--picture" << picture;
        const test::KartRun run = test::runKart(arguments, folder.path());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);

        const QImage fromKart = test::pdfPage(folder.filePath(QStringLiteral("kart.pdf")), page);
        const QImage fromWindow = test::pdfPage(window, 1);
        QVERIFY(!fromKart.isNull());
        QCOMPARE(fromKart.size(), fromWindow.size());
        QVERIFY(fromKart == fromWindow);
        // Which the run's other pages are not.
        if (sheets > 1)
            QVERIFY(test::pdfPage(folder.filePath(QStringLiteral("kart.pdf")), page == 1 ? 2 : 1) != fromWindow);
        // And the page carries the cards it should, where they belong.
        if (picture.isEmpty() && setsBefore < 1000) {
            CardCursor cursor((setsBefore - 1) * kSlotsPerSet + 1);
            CardSet set;
            for (Card &card : set)
                card = cursor.next();
            const QStringList failures = test::checkSheetPage(fromKart, 100, test::setCaptions(set));
            QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        }
    }

    // One page per sheet, the card picture stored once for them all.
    void manySheetsShareOnePicture()
    {
        QTemporaryDir folder;
        const test::KartRun run = test::runKart({"pdf", "--sheets", "60", "-o", "kart.pdf"}, folder.path());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString()); // no progress where no terminal
        const auto document = Poppler::Document::load(folder.filePath(QStringLiteral("kart.pdf")));
        QVERIFY(document);
        QCOMPARE(document->numPages(), 60);
        QFile pdf(folder.filePath(QStringLiteral("kart.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.readAll().count("/Subtype /Image"), 1);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList {"kart.pdf"});
    }
};

QTEST_MAIN(TestKartSheets)
#include "tst_kart_sheets.moc"
