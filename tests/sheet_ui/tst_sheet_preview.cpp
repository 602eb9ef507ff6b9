// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The preview window on a machine without printers: what it shows and what
// its commands do.

#include "base/command_edge.h"
#include "base/program_error.h"
#include "card/card_series.h"
#include "card/draw_card.h"
#include "huge_page_pdf.h"
#include "job_end.h"
#include "page_checker.h"
#include "poppler_calls.h"
#include "sheet/card_sheet.h"
#include "sheet/font_substitutes.h"
#include "sheet/page_output.h"
#include "sheet/pdf_file_pages.h"
#include "sheet/sheet_pages.h"
#include "sheet/sheet_template.h"
#include "sheet_ui/printer_setup_dialog.h"
#include "sheet_ui/sheet_output.h"
#include "sheet_ui/sheet_preview.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <csignal>
#include <sys/resource.h>

using namespace zarneko;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Pages of one colour each, counting how often a page is composed.
class CountedPages final : public PageSource
{
public:
    explicit CountedPages(std::vector<QColor> colours)
        : m_colours(std::move(colours))
    { }
    int pageCount() const override { return int(m_colours.size()); }
    QSizeF pageMillimetres(int) const override { return {210, 297}; }
    void paintPage(QPainter &painter, int index) const override
    {
        ++composed;
        const double dotsPerMm = painter.device()->logicalDpiX() / 25.4;
        painter.fillRect(QRectF(QPointF(10, 10) * dotsPerMm, QSizeF(190, 277) * dotsPerMm), m_colours[index]);
    }
    mutable int composed = 0;

private:
    std::vector<QColor> m_colours;
};

} // namespace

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
    void pageButtonsAndKeys();
    void composesAPageOnceForItsZoom();
    void brokenFileLeavesThePreviewAsItWas_data();
    void brokenFileLeavesThePreviewAsItWas();
    void fileTooLargeIsRefusedUnread_data();
    void fileTooLargeIsRefusedUnread();
    void hugePageIsDrawnOnlyWhereItIsSeen();
    void drawnPagesKeptAreBoundedInBytes();
    void printWithoutPrinterSaysSo();
    void openDialogStartsWhereTheLastFileWas();
    void everyWindowHasItsOwnAltKeys_data();
    void everyWindowHasItsOwnAltKeys();
    void escapeCloses();
    void makesManySheets();
    void sheetCountCannotLeaveItsRange();
    void firstCardTakesEveryCardNumber();
    void replacingAFileIsAsked_data();
    void replacingAFileIsAsked();
    void failedSaveLeavesTheEarlierFile();
    void cancelledSaveLeavesTheEarlierFile();
    void aPictureCutShortIsToldOnce();

private:
    void trigger(const char *action);
    // Makes the preview the window that keys go to, as a click on it would.
    void activatePreview();
    QAction *action(const char *name) const;
    // Runs a command of the preview that should fail and returns its message,
    // which goes on to the program's error box; empty when nothing failed.
    QString failureOf(const char *action);

    QTemporaryDir m_dir;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<CardSheet> m_sheet;
    std::unique_ptr<CardRandom> m_random;
    std::unique_ptr<CardSeries> m_series;
    std::unique_ptr<SheetOutput> m_output;
    QPointer<SheetPreview> m_preview;
};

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
    m_random = std::make_unique<CardRandom>();
    m_series = std::make_unique<CardSeries>(*m_random, [] { return false; });
    for (int slot = 1; slot <= kSlotsPerSet; ++slot)
        m_series->bindSlot(slot, SlotTargets {{}, m_sheet->targets(slot)});
    m_output = std::make_unique<SheetOutput>(*m_sheet, m_window.get());
    m_output->setSetMaker([this] { return m_series->makeCardSet(); });
    m_output->previewSheet();
    QTRY_VERIFY(m_output->preview());
    m_preview = m_output->preview();
}

void TestSheetPreview::cleanup()
{
    delete m_preview.data();
    m_output.reset();
    m_series.reset();
    m_random.reset();
    m_sheet.reset();
    m_window.reset();
}

void TestSheetPreview::activatePreview()
{
    m_preview->windowHandle()->requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), m_preview->windowHandle());
}

QAction *TestSheetPreview::action(const char *name) const
{
    return m_preview->findChild<QAction *>(QString::fromLatin1(name));
}

void TestSheetPreview::trigger(const char *name)
{
    QAction *a = action(name);
    QVERIFY2(a, name);
    a->trigger();
    // An output the command started is waited for.
    if (OutputJob *job = m_output->job())
        QVERIFY2(test::waitForJob(job).ended, name);
}

QString TestSheetPreview::failureOf(const char *name)
{
    QAction *a = action(name);
    if (!a)
        return QStringLiteral("no action %1").arg(QLatin1String(name));
    QString message;
    setFailureReporter([&](const QString &failure) { message = failure; });
    a->trigger(); // caught at the command's edge, never thrown through Qt
    // An output the command started fails when it ends; a command that
    // waits for one (the printer setup) fails right after it.
    if (OutputJob *job = m_output->job()) {
        QSignalSpy finished(job, &OutputJob::finished);
        finished.wait(120'000);
    }
    QTest::qWait(0);
    setFailureReporter({});
    return message;
}

void TestSheetPreview::opensMaximisedAtPageWidth()
{
    QVERIFY(m_preview->isVisible());
    QVERIFY(m_preview->windowState() & Qt::WindowMaximized);
    QCOMPARE(m_preview->windowTitle(), QStringLiteral("Zarneko Kart"));
    QCOMPARE(m_preview->zoomMode(), SheetPreview::Zoom::Width);
    QVERIFY(action("zoomWidth")->isChecked());
    QCOMPARE(m_preview->pageCount(), 1);
    QCOMPARE(m_preview->shows(), SheetPreview::Shows::Sheet);
    // Not modal: the main window stays usable.
    QVERIFY(!m_preview->isModal());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(m_window->isEnabled());
    // One page: paging goes nowhere, and its buttons say so.
    for (const char *name : {"firstPage", "previousPage", "nextPage", "lastPage"})
        QVERIFY2(!action(name)->isEnabled(), name);
    trigger("nextPage");
    QCOMPARE(m_preview->currentPage(), 0);
    // Every button has a picture and a tooltip.
    for (QAction *a : m_preview->findChildren<QAction *>()) {
        if (a->objectName().isEmpty())
            continue;
        QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
        QVERIFY2(!a->toolTip().isEmpty(), qPrintable(a->objectName()));
    }
}

void TestSheetPreview::keepsItsPageWhileTheSheetChanges()
{
    const QImage before = test::renderPage(m_sheet->page(), 96);
    QImage shown(before.size(), QImage::Format_RGB32);
    const auto paintShown = [&] {
        shown.setDotsPerMeterX(before.dotsPerMeterX());
        shown.setDotsPerMeterY(before.dotsPerMeterY());
        shown.fill(Qt::white);
        QPainter painter(&shown);
        m_preview->pages().paintPage(painter, 0);
    };
    paintShown();
    QCOMPARE(shown, before);
    m_sheet->targets(1)[0]->setCaption("90");
    paintShown();
    QCOMPARE(shown, before);
}

void TestSheetPreview::zooms()
{
    trigger("zoom100");
    QCOMPARE(m_preview->zoomFactor(), 1.0);
    QVERIFY(action("zoom100")->isChecked());
    trigger("zoomWidth");
    const double width = m_preview->zoomFactor();
    trigger("zoomFit");
    const double fit = m_preview->zoomFactor();
    QVERIFY(fit > 0 && fit <= width);

    // Ctrl+plus and Ctrl+minus, and the wheel with Ctrl held, zoom freely;
    // the zoom shown follows.
    auto *status = m_preview->findChild<QLabel *>(QStringLiteral("zoomStatus"));
    QVERIFY(status);
    activatePreview();
    const double before = m_preview->zoomFactor();
    QTest::keyClick(m_preview, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(m_preview->zoomMode(), SheetPreview::Zoom::Free);
    QVERIFY(!action("zoomFit")->isChecked());
    QVERIFY(std::abs(m_preview->zoomFactor() - before * 1.25) < 1e-9);
    QCOMPARE(status->text(), QStringLiteral("Yakınlık: %%1").arg(qRound(before * 125)));
    QTest::keyClick(m_preview, Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(std::abs(m_preview->zoomFactor() - before) < 1e-9);
    auto *viewport = m_preview->findChild<QScrollArea *>(QStringLiteral("pageScroll"))->viewport();
    QWheelEvent wheel(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 240), Qt::NoButton,
        Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    QVERIFY(std::abs(m_preview->zoomFactor() - before * 1.25 * 1.25) < 1e-9);
    for (int i = 0; i < 50; ++i)
        trigger("zoomOut");
    QCOMPARE(m_preview->zoomFactor(), 0.1); // no smaller than a tenth
}

void TestSheetPreview::savesAndLoadsPages()
{
    const QString path = m_dir.filePath("saved.pdf");
    QFile::remove(path);
    SheetPreview::setNextFileName(path);
    trigger("save");
    QVERIFY(QFile::exists(path));
    SheetPreview::setNextFileName(path);
    trigger("load");
    QCOMPARE(m_preview->pageCount(), 1);
    QCOMPARE(m_preview->currentPage(), 0);
    QCOMPARE(m_preview->shows(), SheetPreview::Shows::File);
    QVERIFY(std::abs(m_preview->pages().pageMillimetres(0).width() - 210) < 0.5);

    // A file shown is saved again exactly as it was read.
    const QString again = m_dir.filePath("again.pdf");
    SheetPreview::setNextFileName(again);
    trigger("save");
    QCOMPARE(readFile(again), readFile(path));
}

void TestSheetPreview::pagesThroughALoadedFile()
{
    const QString path = m_dir.filePath("three.pdf");
    QVERIFY(savePdf(path, *SheetPages::ofSets(test::startUpSets(3), m_sheet->page().pictures)));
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
    QCOMPARE(status->text(), QStringLiteral("Sayfa 2 / 3"));
}

// Home and End go to the first and last page; PageDown scrolls down a
// screenful and, at the page's foot, turns to the next page's head.
void TestSheetPreview::pageButtonsAndKeys()
{
    SheetPreview::setNextSheetCount(3);
    trigger("makeSheets");
    trigger("zoom100"); // taller than the window: there is something to scroll
    QScrollBar *bar = m_preview->findChild<QScrollArea *>(QStringLiteral("pageScroll"))->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QVERIFY(!action("firstPage")->isEnabled() && !action("previousPage")->isEnabled());
    QVERIFY(action("nextPage")->isEnabled() && action("lastPage")->isEnabled());

    activatePreview();
    QTest::keyClick(m_preview, Qt::Key_End);
    QCOMPARE(m_preview->currentPage(), 2);
    QVERIFY(!action("nextPage")->isEnabled() && !action("lastPage")->isEnabled());
    QTest::keyClick(m_preview, Qt::Key_Home);
    QCOMPARE(m_preview->currentPage(), 0);

    int presses = 0;
    while (m_preview->currentPage() == 0 && presses < 100) {
        QTest::keyClick(m_preview, Qt::Key_PageDown);
        ++presses;
    }
    QCOMPARE(m_preview->currentPage(), 1);
    QVERIFY(presses > 1); // scrolled first
    QCOMPARE(bar->value(), bar->minimum());
    QTest::keyClick(m_preview, Qt::Key_PageUp);
    QCOMPARE(m_preview->currentPage(), 0);
    QCOMPARE(bar->value(), bar->maximum());
}

void TestSheetPreview::composesAPageOnceForItsZoom()
{
    // A picture may take long to draw: scrolling and repainting show the page
    // composed before, and only another page or zoom composes anew.
    auto pages = std::make_shared<CountedPages>(std::vector<QColor> {Qt::red, Qt::blue});
    m_preview->showPages(pages, SheetPreview::Shows::Sheets);
    trigger("zoom100");
    auto *view = m_preview->findChild<QWidget *>(QStringLiteral("pageView"));
    QScrollBar *bar = m_preview->findChild<QScrollArea *>(QStringLiteral("pageScroll"))->verticalScrollBar();
    QVERIFY(view && bar->maximum() > 0);
    const auto shownAt = [&](QPointF mm) {
        const QPoint onView = (mm / 25.4 * view->logicalDpiX()).toPoint() + QPoint(8, 8);
        return view->grab(QRect(onView, QSize(1, 1))).toImage().pixelColor(0, 0);
    };
    QCOMPARE(shownAt({100, 280}), QColor(Qt::red));
    QCOMPARE(shownAt({5, 5}), QColor(Qt::white));
    QCOMPARE(pages->composed, 1);
    for (const int value : {bar->maximum(), bar->minimum(), bar->maximum() / 2}) {
        bar->setValue(value);
        view->repaint();
    }
    QCOMPARE(shownAt({100, 20}), QColor(Qt::red));
    QCOMPARE(pages->composed, 1);

    trigger("nextPage");
    QCOMPARE(shownAt({100, 150}), QColor(Qt::blue));
    QCOMPARE(pages->composed, 2);
    trigger("zoomIn");
    QCOMPARE(shownAt({100, 150}), QColor(Qt::blue));
    QCOMPARE(pages->composed, 3);
    m_preview->showPage(1);
    shownAt({100, 150});
    QCOMPARE(pages->composed, 3);
    // A new source is composed, whatever it has in common with the last one.
    m_preview->showPages(std::make_shared<CountedPages>(std::vector<QColor> {Qt::green}), SheetPreview::Shows::Sheets);
    QCOMPARE(shownAt({100, 150}), QColor(Qt::green));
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
    writeFile(path, content);
    const PageSource *shown = &m_preview->pages();

    SheetPreview::setNextFileName(path);
    const QString message = failureOf("load");
    QVERIFY2(message.contains(QStringLiteral("broken.pdf")), qPrintable(message));
    QCOMPARE(&m_preview->pages(), shown);
    QCOMPARE(m_preview->shows(), SheetPreview::Shows::Sheet);
}

// A file larger than the preview reads into memory is refused with its size
// and the bound, before a byte of it is read: the pages shown stay.
void TestSheetPreview::fileTooLargeIsRefusedUnread_data()
{
    QTest::addColumn<qint64>("size");
    QTest::newRow("just over 512 MB") << qint64(512) * 1024 * 1024 + 1;
    QTest::newRow("several gigabytes") << qint64(5) * 1024 * 1024 * 1024;
}

void TestSheetPreview::fileTooLargeIsRefusedUnread()
{
    QFETCH(qint64, size);
    const QString path = m_dir.filePath("huge.pdf");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
        QVERIFY(file.resize(size)); // sparse: takes no room on the disk
    }
    const auto removeFile = qScopeGuard([&] { QFile::remove(path); });
    const PageSource *shown = &m_preview->pages();
    SheetPreview::setNextFileName(path);
    const QString message = failureOf("load");
    QVERIFY2(message.contains(QStringLiteral("huge.pdf açılamadı: dosya çok büyük")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("en çok 512 MB")), qPrintable(message));
    QCOMPARE(&m_preview->pages(), shown);
}

// A lawful page of 200 by 200 inches at 100 %: the preview draws the part
// on screen, sharp, and never asks for a drawing of more than 16 million
// pixels (64 MB); drawn whole it would take well over a gigabyte.
void TestSheetPreview::hugePageIsDrawnOnlyWhereItIsSeen()
{
    const QString path = m_dir.filePath("poster.pdf");
    QVERIFY(test::writeHugePagePdf(path, 1));
    test::poppler::reset();
    m_preview->loadFile(path);
    trigger("zoom100");
    QCOMPARE(m_preview->zoomFactor(), 1.0);
    auto *view = m_preview->findChild<QWidget *>(QStringLiteral("pageView"));
    const auto shownAt = [&](QPointF inches) {
        const QPoint onView = (inches * view->logicalDpiX()).toPoint() + QPoint(8, 8);
        return view->grab(QRect(onView, QSize(1, 1))).toImage().pixelColor(0, 0);
    };
    QCOMPARE(shownAt({1, 1}), QColor(Qt::red));
    QCOMPARE(shownAt({4.9, 4.9}), QColor(Qt::red));
    QCOMPARE(shownAt({5.1, 1}), QColor(Qt::blue));
    QCOMPARE(shownAt({100, 150}), QColor(Qt::blue)); // far down the page
    QVERIFY2(
        test::poppler::mostPixelsDrawn() <= 16'000'000, qPrintable(QString::number(test::poppler::mostPixelsDrawn())));
    // At the page's width and fitted whole it is drawn within the bound too.
    trigger("zoomWidth");
    QCOMPARE(shownAt(QPointF(1, 1) * m_preview->zoomFactor()), QColor(Qt::red));
    trigger("zoomFit");
    view->grab();
    QVERIFY2(
        test::poppler::mostPixelsDrawn() <= 16'000'000, qPrintable(QString::number(test::poppler::mostPixelsDrawn())));
}

// Paging through huge pages keeps no more than 128 MB of drawings.
void TestSheetPreview::drawnPagesKeptAreBoundedInBytes()
{
    const QString path = m_dir.filePath("posters.pdf");
    QVERIFY(test::writeHugePagePdf(path, 6));
    m_preview->loadFile(path);
    const auto *file = dynamic_cast<const PdfFilePages *>(&m_preview->pages());
    QVERIFY(file);
    auto *view = m_preview->findChild<QWidget *>(QStringLiteral("pageView"));
    for (const char *zoom : {"zoom100", "zoomFit"}) {
        trigger(zoom);
        for (int page = 0; page < 6; ++page) {
            m_preview->showPage(page);
            view->grab(QRect(0, 0, 2000, 2000));
            QVERIFY2(file->keptBytes() <= 128 * 1024 * 1024, qPrintable(QString::number(file->keptBytes())));
        }
    }
    QVERIFY(file->keptBytes() > 0);
}

// "Aç" opens in the folder of the PDF file saved or opened last in this run,
// whichever preview did it; the title names the file shown.
void TestSheetPreview::openDialogStartsWhereTheLastFileWas()
{
    const auto openDialogFolder = [&] {
        QString folder;
        QTimer::singleShot(0, [&] {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                folder = dialog->directory().absolutePath();
                dialog->reject();
            }
        });
        trigger("load");
        return folder;
    };
    QVERIFY(QDir(m_dir.path()).mkpath("kayit") && QDir(m_dir.path()).mkpath("acilan"));
    const QString saved = m_dir.filePath("kayit/kartlar.pdf");
    SheetPreview::setNextFileName(saved);
    trigger("save");
    QVERIFY(QFile::exists(saved));
    QCOMPARE(openDialogFolder(), QFileInfo(saved).absolutePath());
    QCOMPARE(m_preview->windowTitle(), QStringLiteral("Zarneko Kart"));

    const QString opened = m_dir.filePath("acilan/eski.pdf");
    QVERIFY(QFile::copy(saved, opened));
    SheetPreview::setNextFileName(opened);
    trigger("load");
    QCOMPARE(m_preview->windowTitle(), QStringLiteral("Zarneko Kart - eski.pdf"));
    // A new preview of the same run starts there too.
    delete m_preview.data();
    m_output->previewSheet();
    QTRY_VERIFY(m_output->preview());
    m_preview = m_output->preview();
    QCOMPARE(m_preview->windowTitle(), QStringLiteral("Zarneko Kart"));
    QCOMPARE(openDialogFolder(), QFileInfo(opened).absolutePath());
    SheetPreview::setNextSheetCount(2);
    trigger("makeSheets");
    QCOMPARE(m_preview->windowTitle(), QStringLiteral("Zarneko Kart"));
}

// Every label, button and choice of a window has an Alt key of its own.
void TestSheetPreview::everyWindowHasItsOwnAltKeys_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("printer setup") << "printerSetup";
    QTest::newRow("number of sheets") << "sheetCount";
    QTest::newRow("replace a file") << "replace";
    QTest::newRow("preview") << "preview";
}

void TestSheetPreview::everyWindowHasItsOwnAltKeys()
{
    QFETCH(QString, window);
    QStringList keys;
    const auto collect = [&keys](const QWidget *shown) {
        QStringList texts;
        for (const QLabel *label : shown->findChildren<QLabel *>())
            texts << label->text();
        for (const QAbstractButton *button : shown->findChildren<QAbstractButton *>())
            texts << button->text();
        for (const QString &text : texts) {
            const QString plain = QString(text).replace(QStringLiteral("&&"), QString());
            const qsizetype at = plain.indexOf(QLatin1Char('&'));
            if (at >= 0 && at + 1 < plain.size())
                keys << QStringLiteral("%1 (%2)").arg(plain.at(at + 1).toLower(), text);
        }
    };
    const auto collectModal = [&] {
        QTimer::singleShot(0, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                collect(modal);
                modal->close();
            }
        });
    };
    if (window == "printerSetup") {
        PrinterSetupDialog dialog(
            PrinterList {{QStringLiteral("ofis")}, QStringLiteral("ofis")}, PrinterChoice {}, m_preview);
        collect(&dialog);
    } else if (window == "sheetCount") {
        collectModal();
        trigger("makeSheets");
    } else if (window == "replace") {
        const QString existing = m_dir.filePath("var.pdf");
        writeFile(existing, "earlier");
        SheetPreview::setNextFileName(existing);
        collectModal();
        trigger("save");
        QCOMPARE(readFile(existing), QByteArray("earlier"));
    } else {
        collect(m_preview);
    }
    QVERIFY(window == "preview" || !keys.isEmpty());
    QStringList letters;
    for (const QString &key : keys)
        letters << key.left(1);
    letters.removeDuplicates();
    QVERIFY2(letters.size() == keys.size(), qPrintable(keys.join(QStringLiteral(", "))));
}

void TestSheetPreview::printWithoutPrinterSaysSo()
{
    QCOMPARE(failureOf("print"), QStringLiteral("Yazıcı kurulu değil"));
    QCOMPARE(failureOf("printerSetup"), QStringLiteral("Yazıcı kurulu değil"));
    QVERIFY(m_preview->isVisible());
}

void TestSheetPreview::escapeCloses()
{
    activatePreview();
    QTest::keyClick(m_preview, Qt::Key_Escape);
    QVERIFY(!m_preview || !m_preview->isVisible());
    QTRY_VERIFY(!m_preview);
}

// The sets come one after another as clicks on "Tek Oluştur" would make
// them: page k holds set k; the sheet then holds the last set.
void TestSheetPreview::makesManySheets()
{
    SheetPreview::setNextSheetCount(std::nullopt); // asked and cancelled: nothing made
    trigger("makeSheets");
    QCOMPARE(m_series->cardCounter(), 0);
    QCOMPARE(m_preview->pageCount(), 1);

    constexpr int kSheets = 12;
    SheetPreview::setNextSheetCount(kSheets);
    trigger("makeSheets");
    QCOMPARE(m_preview->shows(), SheetPreview::Shows::Sheets);
    QCOMPARE(m_preview->pageCount(), kSheets);
    QCOMPARE(m_preview->currentPage(), 0);
    QCOMPARE(m_series->cardCounter(), kSheets * 4);
    const auto *pages = dynamic_cast<const SheetPages *>(&m_preview->pages());
    QVERIFY(pages);
    const std::vector<CardSet> expected = test::startUpSets(kSheets);
    for (int k = 0; k < kSheets; ++k) {
        CardSheet sheet;
        for (int slot = 1; slot <= kSlotCount; ++slot)
            writeCard(sheet.targets(slot), expected[std::size_t(k)][std::size_t(slot - 1)]);
        QCOMPARE(pages->page(k).captions, sheet.page().captions);
    }
    QCOMPARE(m_sheet->page().captions, pages->page(kSheets - 1).captions);
    QCOMPARE(m_sheet->caption("KNo3"), QStringLiteral("48"));

    // Another run goes on with the series.
    SheetPreview::setNextSheetCount(2);
    trigger("makeSheets");
    QCOMPARE(m_preview->pageCount(), 2);
    QCOMPARE(dynamic_cast<const SheetPages &>(m_preview->pages()).page(0).captions.value("KNo"),
        QString::number(kSheets * 4 + 1));
}

// The number of sheets asked for can only be 1 to 10,000.
void TestSheetPreview::sheetCountCannotLeaveItsRange()
{
    int minimum = 0, maximum = 0, typedTooMany = 0, typedZero = -1;
    QTimer::singleShot(0, [&] {
        auto *count = QApplication::activeModalWidget()->findChild<QSpinBox *>(QStringLiteral("count"));
        if (!count)
            return;
        minimum = count->minimum();
        maximum = count->maximum();
        count->selectAll();
        QTest::keyClicks(count, QStringLiteral("20000"));
        typedTooMany = count->value();
        count->selectAll();
        QTest::keyClicks(count, QStringLiteral("0"));
        typedZero = count->value();
        QApplication::activeModalWidget()->close();
    });
    trigger("makeSheets");
    QCOMPARE(minimum, 1);
    QCOMPARE(maximum, 10'000);
    QVERIFY(typedTooMany <= 10'000);
    QVERIFY(typedZero >= 1);
    QCOMPARE(m_preview->pageCount(), 1); // closed without making anything
    QVERIFY_THROWS_EXCEPTION(ProgramError, m_output->makeSheets(0, 1));
    QVERIFY_THROWS_EXCEPTION(ProgramError, m_output->makeSheets(10'001, 1));
}

// The first card of new sheets is proposed and typed as any card number,
// past 32 bits up to the last one: none is cut to what an int holds.
void TestSheetPreview::firstCardTakesEveryCardNumber()
{
    m_output->setSeries(*m_series, [] { return std::nullopt; });
    m_series->continueFixedSeriesAt(4294967297);
    QString proposed;
    QTimer::singleShot(0, [&] {
        auto *firstCard = QApplication::activeModalWidget()->findChild<QAbstractSpinBox *>(QStringLiteral("firstCard"));
        if (!firstCard)
            return;
        proposed = firstCard->text();
        firstCard->selectAll();
        QTest::keyClicks(firstCard, QStringLiteral("9999999997"));
        QTest::keyClick(firstCard, Qt::Key_Return);
    });
    trigger("makeSheets");
    QCOMPARE(proposed, QStringLiteral("4294967297"));
    QCOMPARE(m_preview->pageCount(), 1);
    const auto &pages = dynamic_cast<const SheetPages &>(m_preview->pages());
    QCOMPARE(pages.cards()->firstCard, 9999999997);
    QCOMPARE(pages.page(0).captions.value("KNo3"), QStringLiteral("10000000000"));
    QCOMPARE(m_series->cardCounter(), kLastCardNumber);
}

// An existing file is replaced only when the operator says so, whether or
// not the name was typed with ".pdf".
void TestSheetPreview::replacingAFileIsAsked_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("replace");
    QTest::newRow("typed with .pdf, kept") << "kartlar.pdf" << false;
    QTest::newRow("typed without, kept") << "kartlar" << false;
    QTest::newRow("typed with .PDF, kept") << "kartlar.PDF" << false;
    QTest::newRow("typed without, replaced") << "kartlar" << true;
}

void TestSheetPreview::replacingAFileIsAsked()
{
    QFETCH(QString, typed);
    QFETCH(bool, replace);
    const QString existing = m_dir.filePath(typed.endsWith(".PDF") ? typed : QStringLiteral("kartlar.pdf"));
    writeFile(existing, "earlier");
    SheetPreview::setNextFileName(m_dir.filePath(typed));
    SheetPreview::setNextReplaceAnswer(replace);
    trigger("save");
    QCOMPARE(readFile(existing) == "earlier", !replace);
    if (replace)
        QVERIFY(readFile(existing).startsWith("%PDF"));
    QVERIFY(!QFile::exists(existing + ".pdf"));
}

// A write that fails half-way (the file size limit stands in for a full
// disk) leaves the earlier file as it was and no partial file beside it.
void TestSheetPreview::failedSaveLeavesTheEarlierFile()
{
    const QString path = m_dir.filePath("earlier.pdf");
    writeFile(path, "earlier");
    SheetPreview::setNextSheetCount(40);
    trigger("makeSheets");
    const auto before = QDir(m_dir.path()).entryList(QDir::Files);

    struct rlimit old
    {
    };
    QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 16 * 1024;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    SheetPreview::setNextFileName(path);
    SheetPreview::setNextReplaceAnswer(true);
    const QString message = failureOf("save");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    QVERIFY2(message.contains(QStringLiteral("earlier.pdf kaydedilemedi")), qPrintable(message));
    QCOMPARE(readFile(path), QByteArray("earlier"));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before);

    SheetPreview::setNextFileName(m_dir.filePath("no-such-folder/kartlar.pdf"));
    QVERIFY(failureOf("save").contains(QStringLiteral("kaydedilemedi")));
    QVERIFY(m_preview->isVisible());
    QCOMPARE(m_preview->pageCount(), 40);
}

void TestSheetPreview::cancelledSaveLeavesTheEarlierFile()
{
    const QString path = m_dir.filePath("earlier.pdf");
    writeFile(path, "earlier");
    SheetPreview::setNextSheetCount(30);
    trigger("makeSheets");
    const auto before = QDir(m_dir.path()).entryList(QDir::Files);
    OutputJob::setPageHook([](int) { QThread::msleep(5); });
    int pagesWhenCancelled = -1;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto *progress = m_window->findChild<QProgressDialog *>(QStringLiteral("savingProgress"));
        if (progress && progress->value() >= 3 && pagesWhenCancelled < 0) {
            pagesWhenCancelled = progress->value();
            progress->cancel();
        }
    });
    poll.start(1);
    QVERIFY(test::waitForJob(m_output->savePages(path, m_preview->sharedPages())).cancelled);
    OutputJob::setPageHook({});
    QVERIFY(pagesWhenCancelled >= 3 && pagesWhenCancelled < 30);
    QCOMPARE(readFile(path), QByteArray("earlier"));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before);
}

// A card picture whose draw ran out of work: the preview and every output
// show the part drawn, and the error box says so once for that picture, not
// again for each page, preview or set of sheets.
void TestSheetPreview::aPictureCutShortIsToldOnce()
{
    struct Drawing final : PictureContent
    {
        explicit Drawing(bool cut)
            : m_cut(cut)
        { }
        QSize size() const override { return {300, 120}; }
        DrawOutcome draw(QPainter &painter) const override
        {
            painter.fillRect(QRect(0, 0, 150, 120), Qt::green);
            return m_cut ? DrawOutcome::CutShort : DrawOutcome::Whole;
        }
        bool m_cut;
    };
    QStringList told;
    setFailureReporter([&](const QString &message) { told << message; });
    const auto showPicture = [&](const Picture &picture) {
        for (int slot = 1; slot <= kSlotCount; ++slot)
            m_sheet->setPicture(toQString(frameName(slot)), picture);
        delete m_output->preview();
        m_output->previewSheet();
        QTRY_VERIFY(m_output->preview());
    };
    const QString cutShort
        = QStringLiteral("Kart resmi çizilemeyecek kadar ağır: resmin yalnızca bir kısmı gösterilir ve basılır.");
    const Picture heavy(std::make_shared<Drawing>(true));
    showPicture(heavy);
    QCOMPARE(told, QStringList {cutShort});
    showPicture(heavy);
    QVERIFY(m_output->makeSheets(3, 1));
    QCOMPARE(told, QStringList {cutShort});
    showPicture(Picture(std::make_shared<Drawing>(false)));
    QCOMPARE(told, QStringList {cutShort});
    showPicture(Picture(std::make_shared<Drawing>(true))); // another picture, loaded anew
    QCOMPARE(told, QStringList({cutShort, cutShort}));
    setFailureReporter({});
    m_preview = m_output->preview();
}

QTEST_MAIN(TestSheetPreview)
#include "tst_sheet_preview.moc"
