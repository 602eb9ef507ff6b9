// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// Printing the sheet through a CUPS scheduler of the test's own: a private
// configuration, socket and spool, and a queue whose device is a file.

#include "base/program_error.h"
#include "base/translations.h"
#include "job_end.h"
#include "page_checker.h"
#include "poppler_calls.h"
#include "private_cups.h"
#include "sheet/card_sheet.h"
#include "sheet/font_substitutes.h"
#include "sheet/page_output.h"
#include "sheet/pdf_file_pages.h"
#include "sheet/print_service.h"
#include "sheet/sheet_pages.h"
#include "sheet_ui/output_job.h"
#include "sheet_ui/sheet_output.h"
#include "sheet_ui/sheet_preview.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <QThread>
#include <QTimer>
#include <functional>

#include <atomic>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zarneko;

namespace {

const QString &kQueue = test::PrivateCups::kQueue;

// Acts on the printer setup once it shows (after the printers are asked for).
void whenPrinterSetupShows(std::function<void(QDialog *)> act)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != "printerSetup")
            return;
        poll->deleteLater();
        poll->stop();
        act(dialog);
    });
    poll->start(10);
}

} // namespace

class TestSheetPrinting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noPrinterInstalled();
    void printersButNoDefault();
    void chosenPrinterServesWithoutDefault();
    void printAfterSet();
    void previewPrintsTheSheetAsItIsNow();
    void commandsWhilePrintingAreIgnored();
    void conflictingCommandsAreDisabledWhilePrinting_data();
    void conflictingCommandsAreDisabledWhilePrinting();
    void cancelSendsNothing();
    void manySheetsArriveAsOneJob();
    void fileOpenedWhilePrintingLeavesTheJobWhole();
    void copiesAndTheFileShown();
    void aFileShownIsAskedForItsPagesOnOneThread();
    void pageRangeIsPrintedAndSaved_data();
    void pageRangeIsPrintedAndSaved();
    void cancelAfterAFewPages();
    void printerRemovedMidJob();
    void serviceThatDoesNotAnswer();

private:
    // Adds the queue "zarneko" to the private scheduler.
    void addQueue(bool makeDefault)
    {
        QString failure;
        QVERIFY2(m_cups.addQueue(makeDefault, &failure), qPrintable(failure));
    }
    // No page more reached the printer, and no job is left in its queue.
    void expectNothingPrinted(int pagesBefore)
    {
        const QString printed = m_cups.printedSince(pagesBefore);
        QVERIFY2(printed.isEmpty(), qPrintable(printed));
    }

    test::PrivateCups m_cups;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<CardSheet> m_sheet;
    std::unique_ptr<SheetOutput> m_output;
};

void TestSheetPrinting::initTestCase()
{
    // As in the program: Qt's own texts are Turkish, the printing texts the
    // program words in English stay as written.
    QVERIFY(installQtTranslations());
    if (!test::PrivateCups::installed())
        QSKIP("no CUPS scheduler installed");
    QString failure;
    QVERIFY2(m_cups.start(&failure), qPrintable(failure));
    registerFontSubstitutes();
}

void TestSheetPrinting::init()
{
    m_window = std::make_unique<QWidget>();
    m_sheet = std::make_unique<CardSheet>();
    m_output = std::make_unique<SheetOutput>(*m_sheet, m_window.get());
}

void TestSheetPrinting::cleanup()
{
    delete m_output->preview();
    m_output.reset();
    m_sheet.reset();
    m_window.reset();
}

void TestSheetPrinting::noPrinterInstalled()
{
    const test::JobEnd printed = test::waitForJob(m_output->printSheet());
    QVERIFY(printed.ended && !printed.succeeded);
    QCOMPARE(printed.failure, QStringLiteral("Yazıcı kurulu değil"));
    // The preview itself works without a printer.
    QVERIFY(test::waitForJob(m_output->previewSheet()).succeeded);
    QTRY_VERIFY(m_output->preview());
}

void TestSheetPrinting::printersButNoDefault()
{
    addQueue(false);
    const std::function<OutputJob *()> commands[]
        = {[this] { return m_output->printSheet(); }, [this] { return m_output->previewSheet(); }};
    for (const auto &command : commands) {
        const test::JobEnd end = test::waitForJob(command());
        QVERIFY(end.ended && !end.succeeded);
        QCOMPARE(end.failure, QStringLiteral("There is no default printer currently selected"));
    }
    QTest::qWait(50); // a preview that should not open is given a moment
    QVERIFY(!m_output->preview());
}

// The printer chosen in the preview's setup serves even without a default.
void TestSheetPrinting::chosenPrinterServesWithoutDefault()
{
    const int before = int(m_cups.jobsDone().size());
    // Chosen in the preview's printer setup.
    whenPrinterSetupShows([](QDialog *dialog) { dialog->accept(); });
    m_output->setUpPrinter(m_window.get());
    QTRY_COMPARE(m_output->printerChoice().name, kQueue);
    QCOMPARE(m_output->printerChoice().copies, 1);
    QVERIFY(test::waitForJob(m_output->printSheet()).succeeded);
    QCOMPARE(m_cups.waitForJob(before), QStringLiteral("Zarneko Kart"));
}

void TestSheetPrinting::printAfterSet()
{
    QVERIFY(m_cups.run("lpadmin", {"-d", kQueue}));
    const auto captions = test::knownSetCaptions();
    test::writeCaptions(*m_sheet, captions);
    const int before = int(m_cups.jobsDone().size());
    QFile::remove(m_cups.path("out/job.pdf"));

    QElapsedTimer clock;
    clock.start();
    QVERIFY(test::waitForJob(m_output->printSheet()).succeeded);
    qInfo("printSheet handed the job to CUPS in %lld ms", qlonglong(clock.elapsed()));
    QCOMPARE(m_cups.waitForJob(before), QStringLiteral("Zarneko Kart"));

    QString error;
    const QImage paper = test::pdfToImage(m_cups.path("out/job.pdf"), 200, &error);
    QVERIFY2(!paper.isNull(), qPrintable(error));
    QString pages;
    m_cups.run("pdfinfo", {m_cups.path("out/job.pdf")}, &pages);
    QVERIFY2(pages.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(pages));
    const QStringList failures = test::checkSheetPage(paper, 200, captions);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
}

// The preview keeps its page, but its print button prints the sheet as it
// stands when pressed.
void TestSheetPrinting::previewPrintsTheSheetAsItIsNow()
{
    m_output->previewSheet();
    QTRY_VERIFY(m_output->preview());
    QPointer<SheetPreview> preview = m_output->preview();
    const auto captions = test::knownSetCaptions();
    test::writeCaptions(*m_sheet, captions);
    const int before = int(m_cups.jobsDone().size());
    QFile::remove(m_cups.path("out/job.pdf"));
    auto *print = preview->findChild<QAction *>(QStringLiteral("print"));
    QVERIFY(print);
    print->trigger();
    QVERIFY(test::waitForJob(m_output->job()).succeeded);
    QCOMPARE(m_cups.waitForJob(before), QStringLiteral("Zarneko Kart"));
    QVERIFY(preview);
    QCOMPARE(preview->pageCount(), 1);

    QString error;
    const QImage paper = test::pdfToImage(m_cups.path("out/job.pdf"), 200, &error);
    QVERIFY2(!paper.isNull(), qPrintable(error));
    const QStringList failures = test::checkSheetPage(paper, 200, captions);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
}

// Preview and print given while the page is being printed do nothing: one
// output runs at a time, and the windows disable the commands meanwhile.
void TestSheetPrinting::commandsWhilePrintingAreIgnored()
{
    const int before = int(m_cups.jobsDone().size());
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        QVERIFY(m_output->busy());
        QVERIFY_THROWS_EXCEPTION(ProgramError, m_output->previewSheet());
        QVERIFY_THROWS_EXCEPTION(ProgramError, m_output->printSheet());
    });
    QVERIFY(test::waitForJob(m_output->printSheet()).succeeded);
    QVERIFY(ran);
    QVERIFY(!m_output->busy());
    QVERIFY(!m_output->preview());
    QCOMPARE(m_cups.waitForJob(before), QStringLiteral("Zarneko Kart"));
    QTest::qWait(300); // give a second job that should not exist a moment to show up
    QCOMPARE(m_cups.jobsDone().size(), before + 1);
}

// While the preview prints, each of its commands that would conflict with
// the job is disabled and does nothing when tried; the job prints its pages.
void TestSheetPrinting::conflictingCommandsAreDisabledWhilePrinting_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("open a file") << "load";
    QTest::newRow("save") << "save";
    QTest::newRow("print again") << "print";
    QTest::newRow("close with its button") << "closePreview";
    QTest::newRow("close with Esc") << "Esc";
    QTest::newRow("close with the close box") << "close box";
    QTest::newRow("many sheets") << "makeSheets";
    QTest::newRow("printer setup") << "printerSetup";
}

void TestSheetPrinting::conflictingCommandsAreDisabledWhilePrinting()
{
    QFETCH(QString, command);
    QVERIFY(m_cups.run("lpadmin", {"-d", kQueue}));
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("tek.pdf"));
    QVERIFY(savePdf(saved, *SheetPages::ofSheet(m_sheet->page())));
    const QString notSaved = folder.filePath(QStringLiteral("kaydedilmedi.pdf"));
    m_output->setSetMaker([] { return test::startUpSets(1).front(); });
    m_output->previewSheet();
    QTRY_VERIFY(m_output->preview());
    QPointer<SheetPreview> preview = m_output->preview();
    preview->makeSheets(3);
    const PageSource *printed = &preview->pages();
    const int before = int(m_cups.jobsDone().size());
    QFile::remove(m_cups.path("out/job.pdf"));
    OutputJob::setPageHook([](int) { QThread::msleep(100); });
    const auto cleanUp = qScopeGuard([] { OutputJob::setPageHook({}); });
    const auto action = [&](const QString &name) { return preview->findChild<QAction *>(name); };

    action(QStringLiteral("print"))->trigger();
    QPointer<OutputJob> job = m_output->job();
    QVERIFY(job && job->isRunning());
    if (QAction *tried = action(command)) {
        QVERIFY(!tried->isEnabled());
        SheetPreview::setNextFileName(command == "load" ? saved : notSaved);
        SheetPreview::setNextSheetCount(5);
        tried->trigger();
    } else if (command == "Esc") {
        QTest::keyClick(preview, Qt::Key_Escape);
    } else {
        QVERIFY(!preview->close());
    }
    QCOMPARE(m_output->job(), job.data());
    QVERIFY(job->isRunning());
    QVERIFY(preview && preview->isVisible());
    QCOMPARE(&preview->pages(), printed);
    QCOMPARE(preview->shows(), SheetPreview::Shows::Sheets);

    QVERIFY(test::waitForJob(job).succeeded);
    QCOMPARE(m_cups.waitForJob(before), QStringLiteral("Zarneko Kart"));
    QTest::qWait(300); // give a second job that should not exist a moment to show up
    QCOMPARE(m_cups.jobsDone().size(), before + 1);
    QString info;
    m_cups.run("pdfinfo", {m_cups.path("out/job.pdf")}, &info);
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+3\\n")), qPrintable(info));
    QVERIFY(!QFile::exists(notSaved));
    QVERIFY(preview && preview->isVisible());
    QCOMPARE(preview->pageCount(), 3);
    // Once the job is over, every command is there again.
    for (const char *name : {"load", "save", "print", "closePreview", "makeSheets", "printerSetup"})
        QVERIFY2(action(QString::fromLatin1(name))->isEnabled(), name);
    delete preview.data();
}

void TestSheetPrinting::cancelSendsNothing()
{
    m_cups.waitUntilIdle();
    const int pagesBefore = m_cups.pagesPrinted();
    QFile::remove(m_cups.path("out/job.pdf"));
    QString title;
    QString label;
    QString cancel;
    bool onTop = false;
    QTimer::singleShot(0, [&] {
        auto *progress = m_window->findChild<QProgressDialog *>(QStringLiteral("printingProgress"));
        if (!progress)
            return;
        title = progress->windowTitle();
        label = progress->labelText();
        if (const auto *button = progress->findChild<QPushButton *>())
            cancel = button->text();
        onTop = progress->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        progress->cancel();
    });
    QVERIFY(test::waitForJob(m_output->printSheet()).cancelled);
    QCOMPARE(title, QStringLiteral("Printing progress"));
    QCOMPARE(label, QStringLiteral("Printing progress"));
    QCOMPARE(cancel, QStringLiteral("Cancel"));
    QVERIFY(onTop);
    expectNothingPrinted(pagesBefore);
}

// A run of sheets made in the preview is one job, page k carrying set k.
void TestSheetPrinting::manySheetsArriveAsOneJob()
{
    QVERIFY(m_cups.run("lpadmin", {"-d", kQueue}));
    constexpr int kSheets = 25;
    const std::vector<CardSet> sets = test::startUpSets(kSheets);
    const auto pages = SheetPages::ofSets(sets, m_sheet->page().pictures);
    const int before = int(m_cups.jobsDone().size());
    QFile::remove(m_cups.path("out/job.pdf"));

    QElapsedTimer clock;
    clock.start();
    QVERIFY(test::waitForJob(m_output->printPages(pages)).succeeded);
    qInfo("%d sheets handed to CUPS in %lld ms", kSheets, qlonglong(clock.elapsed()));
    QCOMPARE(m_cups.waitForJob(before), QStringLiteral("Zarneko Kart"));
    QCOMPARE(int(m_cups.jobsDone().size()), before + 1);

    QString info;
    m_cups.run("pdfinfo", {m_cups.path("out/job.pdf")}, &info);
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+25\\n")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")),
        qPrintable(info));
    for (int k = 1; k <= kSheets; ++k) {
        QString error;
        const QImage paper = test::pdfToImage(m_cups.path("out/job.pdf"), 200, &error, k);
        QVERIFY2(!paper.isNull(), qPrintable(error));
        const QStringList failures = test::checkSheetPage(paper, 200, test::setCaptions(sets[std::size_t(k - 1)]));
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(k) + failures.join('\n')));
    }
}

// The preview stays usable while it prints; a file opened meanwhile is shown,
// and the job goes on with the pages it was given.
void TestSheetPrinting::fileOpenedWhilePrintingLeavesTheJobWhole()
{
    QVERIFY(m_cups.run("lpadmin", {"-d", kQueue}));
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("tek.pdf"));
    savePdf(saved, *SheetPages::ofSheet(m_sheet->page()));
    m_output->setSetMaker([] { return test::startUpSets(1).front(); });
    m_output->previewSheet();
    QTRY_VERIFY(m_output->preview());
    QPointer<SheetPreview> preview = m_output->preview();
    preview->makeSheets(3);
    const int before = int(m_cups.jobsDone().size());
    QFile::remove(m_cups.path("out/job.pdf"));
    bool opened = false;
    QTimer::singleShot(0, preview, [&] {
        preview->loadFile(saved);
        opened = true;
    });
    preview->findChild<QAction *>(QStringLiteral("print"))->trigger();
    QVERIFY(test::waitForJob(m_output->job()).succeeded);
    QVERIFY(opened);
    QCOMPARE(preview->shows(), SheetPreview::Shows::File);
    QCOMPARE(m_cups.waitForJob(before), QStringLiteral("Zarneko Kart"));
    QString info;
    m_cups.run("pdfinfo", {m_cups.path("out/job.pdf")}, &info);
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+3\\n")), qPrintable(info));
    delete preview.data();
}

// The copies chosen in the printer setup go with the job; a file shown in
// the preview is printed as it was read.
void TestSheetPrinting::copiesAndTheFileShown()
{
    QVERIFY(m_cups.run("lpadmin", {"-d", kQueue}));
    whenPrinterSetupShows([](QDialog *dialog) {
        dialog->findChild<QSpinBox *>(QStringLiteral("copies"))->setValue(2);
        dialog->accept();
    });
    m_output->setUpPrinter(m_window.get());
    QTRY_COMPARE(m_output->printerChoice().copies, 2);

    const QString saved = m_cups.path("three.pdf");
    QVERIFY(savePdf(saved, *SheetPages::ofSets(test::startUpSets(3), m_sheet->page().pictures)));
    const auto file = PdfFilePages::read(saved);
    const int before = int(m_cups.jobsDone().size());
    QFile::remove(m_cups.path("out/job.pdf"));
    QVERIFY(test::waitForJob(m_output->printFile(file)).succeeded);
    QCOMPARE(m_cups.waitForJob(before), QStringLiteral("Zarneko Kart"));
    QFile log(m_cups.path("log/error_log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    QVERIFY(text.contains("argv[4]=\"2\"")); // copies, as the filter is told
    QString info;
    m_cups.run("pdfinfo", {m_cups.path("out/job.pdf")}, &info);
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+(3|6)\\n")), qPrintable(info));
}

// A file the preview shows is printed while the preview draws its pages:
// the document is asked for its number of pages on the window's thread only,
// never by the job's worker at the same time.
void TestSheetPrinting::aFileShownIsAskedForItsPagesOnOneThread()
{
    QVERIFY(m_cups.run("lpadmin", {"-d", kQueue}));
    const QString saved = m_cups.path("two.pdf");
    QVERIFY(savePdf(saved, *SheetPages::ofSets(test::startUpSets(2), m_sheet->page().pictures)));
    m_output->previewSheet();
    QTRY_VERIFY(m_output->preview());
    QPointer<SheetPreview> preview = m_output->preview();
    test::poppler::reset();
    preview->loadFile(saved);
    const int before = int(m_cups.jobsDone().size());
    OutputJob::setPageHook([](int) { QThread::msleep(20); });
    const auto cleanUp = qScopeGuard([] { OutputJob::setPageHook({}); });
    preview->findChild<QAction *>(QStringLiteral("print"))->trigger();
    QPointer<OutputJob> job = m_output->job();
    QVERIFY(job);
    for (const char *page : {"nextPage", "previousPage", "lastPage"}) {
        preview->findChild<QAction *>(QString::fromLatin1(page))->trigger();
        preview->grab();
    }
    QVERIFY(test::waitForJob(job).succeeded);
    QCOMPARE(m_cups.waitForJob(before), QStringLiteral("Zarneko Kart"));
    QCOMPARE(test::poppler::pageCountThreads(), QSet<QThread *> {QThread::currentThread()});
    delete preview.data();
}

// Pages 2 to 3 chosen in the printer setup are what is printed and what is
// saved, of sheets made in the preview and of a file shown; a file is sent
// whole, as it was read, with the range for the printer.
void TestSheetPrinting::pageRangeIsPrintedAndSaved_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<bool>("printed");
    QTest::newRow("sheets printed") << false << true;
    QTest::newRow("sheets saved") << false << false;
    QTest::newRow("file printed") << true << true;
    QTest::newRow("file saved") << true << false;
}

void TestSheetPrinting::pageRangeIsPrintedAndSaved()
{
    QFETCH(bool, fromFile);
    QFETCH(bool, printed);
    QVERIFY(m_cups.run("lpadmin", {"-d", kQueue}));
    const std::vector<CardSet> sets = test::startUpSets(4);
    m_output->setSetMaker([sets, next = std::size_t(0)]() mutable { return sets[next++]; });
    m_output->previewSheet();
    QTRY_VERIFY(m_output->preview());
    QPointer<SheetPreview> preview = m_output->preview();
    QTemporaryDir folder;
    if (fromFile) {
        const QString four = folder.filePath(QStringLiteral("four.pdf"));
        QVERIFY(savePdf(four, *SheetPages::ofSets(sets, m_sheet->page().pictures)));
        preview->loadFile(four);
    } else {
        preview->makeSheets(4);
    }
    whenPrinterSetupShows([](QDialog *dialog) {
        dialog->findChild<QRadioButton *>(QStringLiteral("somePages"))->setChecked(true);
        dialog->findChild<QSpinBox *>(QStringLiteral("lastPage"))->setValue(3);
        dialog->findChild<QSpinBox *>(QStringLiteral("firstPage"))->setValue(2);
        dialog->accept();
    });
    preview->findChild<QAction *>(QStringLiteral("printerSetup"))->trigger();
    QTRY_COMPARE(m_output->printerChoice().firstPage, 2);
    QCOMPARE(m_output->printerChoice().lastPage, 3);

    const int before = int(m_cups.jobsDone().size());
    QFile::remove(m_cups.path("out/job.pdf"));
    const QString saved = folder.filePath(QStringLiteral("iki.pdf"));
    SheetPreview::setNextFileName(saved);
    preview->findChild<QAction *>(QString::fromLatin1(printed ? "print" : "save"))->trigger();
    QVERIFY(test::waitForJob(m_output->job()).succeeded);
    QString output = saved;
    if (printed) {
        QCOMPARE(m_cups.waitForJob(before), QStringLiteral("Zarneko Kart"));
        output = m_cups.path("out/job.pdf");
    }
    if (printed && fromFile) {
        QFile log(m_cups.path("log/error_log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("page-ranges=2-3")); // as the filter is told
        return;
    }
    QString info;
    m_cups.run("pdfinfo", {output}, &info);
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+2\\n")), qPrintable(info));
    for (int page = 1; page <= 2; ++page) {
        QString error;
        const QImage paper = test::pdfToImage(output, 200, &error, page);
        QVERIFY2(!paper.isNull(), qPrintable(error));
        const QStringList failures = test::checkSheetPage(paper, 200, test::setCaptions(sets[std::size_t(page)]));
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(page) + failures.join('\n')));
    }
    delete preview.data();
}

// Cancel after a few pages: the job never prints, no page reaches paper.
void TestSheetPrinting::cancelAfterAFewPages()
{
    QVERIFY(m_cups.run("lpadmin", {"-d", kQueue}));
    m_cups.waitUntilIdle();
    const int pagesBefore = m_cups.pagesPrinted();
    const auto pages = SheetPages::ofSets(test::startUpSets(25), m_sheet->page().pictures);
    QFile::remove(m_cups.path("out/job.pdf"));
    OutputJob::setPageHook([](int) { QThread::msleep(20); });
    int cancelledAt = -1;
    QElapsedTimer sinceCancel;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto *progress = m_window->findChild<QProgressDialog *>(QStringLiteral("printingProgress"));
        if (progress && progress->value() >= 3 && cancelledAt < 0) {
            cancelledAt = progress->value();
            sinceCancel.start();
            progress->cancel();
        }
    });
    poll.start(1);
    QVERIFY(test::waitForJob(m_output->printPages(pages)).cancelled);
    const qint64 heard = sinceCancel.elapsed();
    poll.stop();
    OutputJob::setPageHook({});
    qInfo("cancelled after %d pages; printing ended %lld ms later", cancelledAt, qlonglong(heard));
    QVERIFY(cancelledAt >= 3 && cancelledAt < 25);
    expectNothingPrinted(pagesBefore);
}

// The printer goes away while the job is being sent: the error box says so.
void TestSheetPrinting::printerRemovedMidJob()
{
    QVERIFY(m_cups.run("lpadmin", {"-d", kQueue}));
    const auto pages = SheetPages::ofSets(test::startUpSets(25), m_sheet->page().pictures);
    const QByteArray remove = "lpadmin -x " + kQueue.toUtf8();
    std::atomic<int> removed {-1}; // set on the worker thread, checked here
    OutputJob::setPageHook([&](int page) {
        if (page == 3)
            removed = std::system(remove.constData());
        QThread::msleep(10);
    });
    const QString message = test::waitForJob(m_output->printPages(pages)).failure;
    OutputJob::setPageHook({});
    QCOMPARE(removed.load(), 0);
    // In Turkish: the service's own reason is English.
    QCOMPARE(message, QStringLiteral("\"zarneko\" yazıcısına yazdırılamadı: yazıcı artık yok"));
    addQueue(true);
}

// A printing service that takes the connection but never answers: the
// progress window shows at once, the error comes after a bounded wait.
void TestSheetPrinting::serviceThatDoesNotAnswer()
{
    // Listens, and so takes connections, but never reads or answers.
    const int silent = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(silent >= 0);
    const auto closeSilent = qScopeGuard([&] { ::close(silent); });
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(m_cups.path("silent.sock"));
    QVERIFY(std::size_t(socketPath.size()) < sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    QVERIFY(::bind(silent, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0);
    QVERIFY(::listen(silent, 16) == 0);
    const QByteArray server = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(m_cups.path("silent.sock")));
    setPrintServiceWait(std::chrono::milliseconds(700));
    bool progressShown = false;
    bool busyCursor = false;
    QTimer::singleShot(100, [&] {
        auto *progress = m_window->findChild<QProgressDialog *>(QStringLiteral("printingProgress"));
        progressShown = progress && progress->isVisible();
        busyCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    QElapsedTimer clock;
    clock.start();
    const QString message = test::waitForJob(m_output->printSheet()).failure;
    qInfo("the silent service was given up after %lld ms", qlonglong(clock.elapsed()));
    setPrintServiceWait(std::chrono::seconds(5));
    qputenv("CUPS_SERVER", server);
    QCOMPARE(message, QStringLiteral("Yazdırma hizmeti 1 saniye içinde yanıt vermedi"));
    QVERIFY(progressShown);
    QVERIFY(busyCursor);
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(TestSheetPrinting)
#include "tst_sheet_printing.moc"
