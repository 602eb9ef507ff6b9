// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The preview window on a machine without printers: what it shows and what
// its commands do.

#include "card_sheet.h"
#include "font_substitutes.h"
#include "page_checker.h"
#include "program_error.h"
#include "sheet_output.h"
#include "sheet_preview.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace zarneko;

// Each test gets a fresh main window, sheet, output and preview from init(), and cleanup() tears
// them down again, so no test sees another's zoom, page or loaded file.
class TestSheetPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensMaximisedAtPageWidth();
    void keepsItsPageWhileTheSheetChanges();
    void zooms();
    void savesAndLoadsPages();
    void pagesThroughALoadedFile();
    void brokenFileLeavesThePreviewAsItWas_data();
    void brokenFileLeavesThePreviewAsItWas();
    void printWithoutPrinterSaysSo();
    void escapeCloses();

private:
    void trigger(const char *action);
    // Runs a command of the preview that should fail and returns its message,
    // which goes on to the program's error box; empty when nothing failed.
    QString failureOf(const char *action);

    // Lives for the whole run: it holds the printer scheduler path set in initTestCase() and every
    // file the tests write.
    QTemporaryDir m_dir;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<CardSheet> m_sheet;
    std::unique_ptr<SheetOutput> m_output;
    // A QPointer, so it turns null once the preview deletes itself, which escapeCloses() waits
    // for.
    QPointer<SheetPreview> m_preview;
};

// CUPS_SERVER is pointed at a path inside the temporary directory that nothing listens on, before
// any test asks for printers.
void TestSheetPreview::initTestCase()
{
    // No scheduler answers here, so the machine has no printers.
    qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath("no-scheduler")));
    registerFontSubstitutes();
}

void TestSheetPreview::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(598, 447);
    m_window->show();
    m_sheet = std::make_unique<CardSheet>();
    test::writeCaptions(*m_sheet, test::knownSetCaptions());
    // The output gets the main window as parent, and previewSheet() opens the preview that the
    // tests then drive through its actions.
    m_output = std::make_unique<SheetOutput>(*m_sheet, m_window.get());
    m_output->previewSheet();
    m_preview = m_output->preview();
    // Without a preview, every test of this class would fail on a null pointer, so init() stops
    // here instead.
    QVERIFY(m_preview);
}

void TestSheetPreview::cleanup()
{
    // The preview goes first, while the output and sheet it came from still exist; deleting a null
    // QPointer's data does nothing, so a preview already closed by Escape is fine.
    delete m_preview.data();
    // The output is built on the sheet, so it is reset before the sheet is.
    m_output.reset();
    m_sheet.reset();
    m_window.reset();
}

void TestSheetPreview::trigger(const char *action)
{
    // Actions are found by object name among the preview's children; a missing one fails the test
    // with that name.
    auto *a = m_preview->findChild<QAction *>(QString::fromLatin1(action));
    QVERIFY2(a, action);
    a->trigger();
}

QString TestSheetPreview::failureOf(const char *action)
{
    auto *a = m_preview->findChild<QAction *>(QString::fromLatin1(action));
    // A missing action gives a non-empty message, so the test fails instead of reading as "nothing
    // failed".
    if (!a)
        return QStringLiteral("no action %1").arg(QLatin1String(action));
    // Only ProgramError is turned into a message; any other exception still ends the test.
    try {
        a->trigger();
    } catch (const ProgramError &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

void TestSheetPreview::opensMaximisedAtPageWidth()
{
    QVERIFY(m_preview->isVisible());
    QVERIFY(m_preview->windowState() & Qt::WindowMaximized);
    QCOMPARE(m_preview->windowTitle(), QStringLiteral("Zarneko Kart"));
    QCOMPARE(m_preview->zoomMode(), SheetPreview::Zoom::Width);
    QCOMPARE(m_preview->pageCount(), 1);
    // Not modal: the main window stays usable.
    QVERIFY(!m_preview->isModal());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(m_window->isEnabled());
    // One page: paging goes nowhere.
    trigger("nextPage");
    trigger("lastPage");
    QCOMPARE(m_preview->currentPage(), 0);
}

void TestSheetPreview::keepsItsPageWhileTheSheetChanges()
{
    // The sheet's page is drawn at 96 dpi as the reference, and the shown image copies its dots
    // per metre so both are painted at the same resolution.
    const QImage before = test::renderPage(m_sheet->page(), 96);
    QImage shown(before.size(), QImage::Format_RGB32);
    const auto paintShown = [&] {
        shown.setDotsPerMeterX(before.dotsPerMeterX());
        shown.setDotsPerMeterY(before.dotsPerMeterY());
        shown.fill(Qt::white);
        QPainter painter(&shown);
        m_preview->pages().front().paint(painter);
    };
    paintShown();
    QCOMPARE(shown, before);
    // The sheet changes after the preview opened, yet the shown page must still match the earlier
    // picture.
    m_sheet->targets(1)[0]->setCaption("90");
    paintShown();
    QCOMPARE(shown, before);
}

void TestSheetPreview::zooms()
{
    trigger("zoom100");
    QCOMPARE(m_preview->zoomFactor(), 1.0);
    trigger("zoomWidth");
    const double width = m_preview->zoomFactor();
    trigger("zoomFit");
    const double fit = m_preview->zoomFactor();
    // Fitting the whole page never zooms in further than fitting its width.
    QVERIFY(fit > 0 && fit <= width);
}

void TestSheetPreview::savesAndLoadsPages()
{
    const QString path = m_dir.filePath("saved.pdf");
    SheetPreview::setNextFileName(path);
    trigger("save");
    QVERIFY(QFile::exists(path));
    SheetPreview::setNextFileName(path);
    trigger("load");
    QCOMPARE(m_preview->pageCount(), 1);
    QCOMPARE(m_preview->currentPage(), 0);
    // The loaded page must be 210 mm wide, to within half a millimetre.
    QVERIFY(std::abs(m_preview->pages().front().millimetres().width() - 210) < 0.5);
}

void TestSheetPreview::pagesThroughALoadedFile()
{
    const QString path = m_dir.filePath("three.pdf");
    const PreparedPage page = PreparedPage::composed(m_sheet->page());
    writePagesPdf(path, {page, page, page});
    m_preview->loadFile(path);
    QCOMPARE(m_preview->pageCount(), 3);
    const struct
    {
        const char *action;
        int page;
    } steps[] = {{"nextPage", 1}, {"nextPage", 2}, {"nextPage", 2}, {"firstPage", 0}, {"previousPage", 0},
        {"lastPage", 2}, {"previousPage", 1}};
    for (const auto &step : steps) {
        trigger(step.action);
        QCOMPARE(m_preview->currentPage(), step.page);
    }
    auto *status = m_preview->findChild<QLabel *>(QStringLiteral("pageStatus"));
    QVERIFY(status);
    // Page index 1 of three pages is shown counted from one, as "Sayfa 2 / 3".
    QVERIFY2(status->text().startsWith(QStringLiteral("Sayfa 2 / 3")), qPrintable(status->text()));
}

void TestSheetPreview::brokenFileLeavesThePreviewAsItWas_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not a PDF") << QByteArray("GIF89a");
    QTest::newRow("empty") << QByteArray();
}

void TestSheetPreview::brokenFileLeavesThePreviewAsItWas()
{
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath("broken.pdf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // Taken before the load, so that a failed load can be shown to leave the page's size
    // unchanged.
    const QSizeF size = m_preview->pages().front().millimetres();

    SheetPreview::setNextFileName(path);
    const QString message = failureOf("load");
    // The failure message must name the file that could not be read.
    QVERIFY2(message.contains(QStringLiteral("broken.pdf")), qPrintable(message));
    QCOMPARE(m_preview->pageCount(), 1);
    QCOMPARE(m_preview->pages().front().millimetres(), size);
}

void TestSheetPreview::printWithoutPrinterSaysSo()
{
    QCOMPARE(failureOf("print"), QStringLiteral("No printer is installed"));
    QVERIFY(m_preview->isVisible());
}

void TestSheetPreview::escapeCloses()
{
    m_preview->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_preview));
    QTest::keyClick(m_preview, Qt::Key_Escape);
    QVERIFY(!m_preview || !m_preview->isVisible());
    // Escape may only hide the window at first; QTRY waits until the preview has really been
    // deleted.
    QTRY_VERIFY(!m_preview);
}

QTEST_MAIN(TestSheetPreview)
#include "tst_sheet_preview.moc"
