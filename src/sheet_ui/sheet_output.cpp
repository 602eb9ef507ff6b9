// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet_ui/sheet_output.h"

#include "base/command_edge.h"
#include "base/program_error.h"
#include "card/card.h"
#include "card/card_series.h"
#include "register/print_register.h"
#include "register/register_text.h"
#include "register/register_use.h"
#include "sheet/card_sheet.h"
#include "sheet/font_substitutes.h"
#include "sheet/output_pictures.h"
#include "sheet/page_output.h"
#include "sheet/pdf_file_pages.h"
#include "sheet/print_service.h"
#include "sheet/sheet_pages.h"
#include "sheet/sheet_template.h"
#include "sheet_ui/busy_cursor.h"
#include "sheet_ui/printer_setup_dialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIODevice>
#include <QProgressDialog>
#include <QScreen>

#include <algorithm>

namespace zarneko {

namespace {

// The progress window hidden while its job runs, by its cancel() or by Esc,
// stops the job as its Cancel button does. Hidden by the desktop (with its
// main window minimised) it does not.
class CancelOnHide : public QObject
{
public:
    CancelOnHide(OutputJob *job, QObject *parent)
        : QObject(parent)
        , m_job(job)
    { }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous() && m_job)
            m_job->cancel();
        return false;
    }

private:
    QPointer<OutputJob> m_job;
};

// The small progress window of an output: always on top, centred on the
// screen, one step per page.
void setUpProgress(QProgressDialog &progress, const QString &title, const QString &cancel, int steps)
{
    progress.setWindowTitle(title);
    progress.setLabelText(title);
    progress.setCancelButtonText(cancel);
    progress.setRange(0, std::max(1, steps));
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        progress.move(screen->availableGeometry().center() - progress.rect().center());
    progress.show();
    progress.setValue(0);
}

// Hands PDF bytes to a job piece by piece, so a cancel is heard between them.
bool sendBytes(const QByteArray &bytes, int pageCount, PrintJob &job, OutputJob::Progress &progress)
{
    constexpr qsizetype kPiece = 256 * 1024;
    for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
        if (progress.cancelled() || job.failed())
            return false;
        job.document().write(bytes.constData() + at, std::min(kPiece, bytes.size() - at));
        const qsizetype sent = std::min(bytes.size(), at + kPiece);
        progress.setDone(int(qint64(pageCount) * sent / bytes.size()));
    }
    return true;
}

// Reports pages done to the job; stops when told to.
OutputControl pageControl(OutputJob::Progress &progress, std::function<bool()> stop)
{
    return {[&progress](int done) {
                progress.setDone(done);
                OutputJob::pageHook(done);
            },
        std::move(stop)};
}

} // namespace

SheetOutput::SheetOutput(CardSheet &sheet, QWidget *window)
    : m_sheet(sheet)
    , m_window(window)
{ }

SheetOutput::~SheetOutput()
{
    delete m_job.data(); // stops its work and waits for it
    delete m_preview.data();
}

OutputJob *SheetOutput::newJob(int steps, OutputJob::Work work)
{
    if (m_job)
        throw ProgramError("Başka bir çıktı sürüyor");
    auto *job = new OutputJob(steps, std::move(work), this);
    m_job = job;
    m_busyCursor = std::make_unique<BusyCursor>();
    // A failure reaches the error box as that of any command does.
    connect(job, &OutputJob::failed, this, [](const QString &message) { reportFailure(message); });
    connect(job, &OutputJob::finished, this, &SheetOutput::jobEnded);
    emit busyChanged(true);
    return job;
}

void SheetOutput::jobEnded()
{
    if (m_job)
        m_job->deleteLater();
    m_job = nullptr;
    m_busyCursor.reset();
    emit busyChanged(false);
}

void SheetOutput::showProgress(OutputJob *job, const QString &objectName, const QString &title, const QString &cancel)
{
    auto *progress = new QProgressDialog(m_window, Qt::Dialog | Qt::WindowStaysOnTopHint);
    progress->setObjectName(objectName);
    setUpProgress(*progress, title, cancel, job->steps());
    connect(job, &OutputJob::progressChanged, progress, &QProgressDialog::setValue);
    connect(progress, &QProgressDialog::canceled, job, &OutputJob::cancel);
    progress->installEventFilter(new CancelOnHide(job, progress));
    connect(job, &OutputJob::finished, progress, &QObject::deleteLater);
    connect(job, &QObject::destroyed, progress, &QObject::deleteLater);
}

OutputJob *SheetOutput::previewSheet()
{
    const PrinterChoice choice = m_choice;
    OutputJob *job = newJob(0, [choice](OutputJob::Progress &) {
        // The preview works without any printer, but not when printers
        // exist and none is the default.
        if (const PrinterList printers = installedPrinters(); !printers.names.isEmpty())
            targetPrinter(printers, choice);
        return true;
    });
    auto pages = std::make_shared<std::shared_ptr<const PageSource>>();
    // Once the job has ended, so the preview opens with nothing busy.
    connect(
        job, &OutputJob::succeeded, this,
        [this, pages] {
            runCommand([&] {
                if (*pages)
                    openPreview(*pages);
            });
        },
        Qt::QueuedConnection);
    // What is pending now is handled before the page is taken; sets made
    // while the printers are asked for come after it. A page that cannot be
    // taken goes to the error box, and the job still runs to its end, so
    // that the commands it disabled come back.
    QMetaObject::invokeMethod(
        job,
        [this, job, pages] {
            runCommand([&] { *pages = toldPages(SheetPages::ofSheet(m_sheet.page(), cardsOnSheet())); });
            job->start();
        },
        Qt::QueuedConnection);
    return job;
}

void SheetOutput::openPreview(std::shared_ptr<const PageSource> pages)
{
    registerFontSubstitutes();
    auto *preview = new SheetPreview(std::move(pages), *this, m_window);
    m_preview = preview;
    preview->setOutputBusy(busy());
    connect(this, &SheetOutput::busyChanged, preview, &SheetPreview::setOutputBusy);
    // Fill the screen also where no window manager acts on "maximised".
    if (const QScreen *screen = m_window ? m_window->screen() : QGuiApplication::primaryScreen())
        preview->setGeometry(screen->availableGeometry());
    preview->showMaximized();
}

void SheetOutput::setSeries(CardSeries &series, std::function<std::optional<RunOrigin>()> lastBatch)
{
    m_series = &series;
    m_lastBatch = std::move(lastBatch);
    m_makeSet = [&series] { return series.makeCardSet(); };
}

std::optional<RunOrigin> SheetOutput::cardsOnSheet() const
{
    if (!m_series || m_series->cardCounter() == 0)
        return std::nullopt;
    return m_series->lastSetOrigin();
}

std::optional<RunOrigin> SheetOutput::cardsOf(const PageSource &pages) const
{
    const auto *sheets = dynamic_cast<const SheetPages *>(&pages);
    if (!sheets || !sheets->cards())
        return std::nullopt;
    const auto [first, last] = chosenRange(pages.pageCount(), m_choice);
    return sheets->cards()->part(first - 1, last - first + 1);
}

bool SheetOutput::notPrintedBeforeOrAgain(const std::optional<RunOrigin> &cards, bool saving)
{
    if (!cards || !cards->fixedSeries())
        return true;
    std::vector<RegisterEntry> printed;
    useRegister([&](PrintRegister &printRegister) {
        printed = printRegister.fixedSeriesPrinted(cards->firstCard, cards->lastCard());
    });
    if (printed.empty())
        return true;
    const QString said = printedBeforeText(printed, cards->firstCard, cards->lastCard());
    return m_preview ? m_preview->askPrintAgain(said, saving) : true;
}

const QString SheetOutput::kFromWindow = QStringLiteral("Zarneko Yazdır");
const QString SheetOutput::kFromPreview = QStringLiteral("Zarneko ön izleme");

void SheetOutput::recordWhenDone(OutputJob *job, std::optional<RunOrigin> cards, OutputKind output,
    std::shared_ptr<const QString> where, const QString &source)
{
    if (!cards || cards->sets == 0)
        return;
    connect(job, &OutputJob::succeeded, this, [cards = std::move(*cards), output, where, source] {
        useRegister([&](PrintRegister &printRegister) {
            RegisterEntry entry = RegisterEntry::of(cards, output, *where, source);
            printRegister.record(entry);
        });
    });
}

OutputJob *SheetOutput::printSheet(const QString &source)
{
    // the sheet as it is when printing starts
    return printPages(toldPages(SheetPages::ofSheet(m_sheet.page(), cardsOnSheet())), source);
}

OutputJob *SheetOutput::printPages(std::shared_ptr<const PageSource> pages, const QString &source)
{
    std::optional<RunOrigin> cards = cardsOf(*pages);
    pages = chosenPages(std::move(pages), m_choice);
    const int count = pages->pageCount();
    const QPageLayout::Orientation orientation = m_choice.orientation;
    return startPrint(
        count,
        [pages, orientation](PrintJob &job, OutputJob::Progress &progress) {
            const OutputControl output = pageControl(progress, [&] { return progress.cancelled() || job.failed(); });
            return writePdf(job.document(), *pages, output, orientation);
        },
        std::move(cards), source);
}

OutputJob *SheetOutput::printFile(std::shared_ptr<const PdfFilePages> file)
{
    // Sent whole, as it was read: the printer is asked for the pages chosen.
    const int all = file->pageCount();
    const auto [first, last] = chosenRange(all, m_choice);
    const int count = last - first + 1;
    const QString ranges = count == all ? QString() : QStringLiteral("%1-%2").arg(first).arg(last);
    return startPrint(
        count,
        [file, count](
            PrintJob &job, OutputJob::Progress &progress) { return sendBytes(file->bytes(), count, job, progress); },
        std::nullopt, QString(), ranges);
}

OutputJob *SheetOutput::startPrint(
    int pageCount, JobWriter write, std::optional<RunOrigin> cards, const QString &source, const QString &pageRanges)
{
    registerFontSubstitutes();
    const PrinterChoice choice = m_choice;
    // Learnt by the work; read once it has succeeded.
    auto target = std::make_shared<QString>();
    OutputJob *job
        = newJob(pageCount, [choice, write = std::move(write), pageRanges, target](OutputJob::Progress &progress) {
              const QString printer = targetPrinter(installedPrinters(), choice);
              *target = printer;
              if (progress.cancelled())
                  return false;
              PrintJob printJob(printer, reportTitle(), choice.copies, pageRanges);
              if (write(printJob, progress) && !progress.cancelled()) {
                  printJob.finish();
                  return true;
              }
              if (printJob.failed())
                  printJob.finish(); // raises what went wrong
              printJob.cancel();
              return false;
          });
    recordWhenDone(job, std::move(cards), OutputKind::Printer, target, source);
    // The progress window shows before anything waits on the printing service.
    showProgress(
        job, QStringLiteral("printingProgress"), QStringLiteral("Printing progress"), QStringLiteral("Cancel"));
    job->start();
    return job;
}

OutputJob *SheetOutput::savePages(const QString &path, std::shared_ptr<const PageSource> pages, const QString &source)
{
    std::optional<RunOrigin> cards = cardsOf(*pages);
    pages = chosenPages(std::move(pages), m_choice);
    registerFontSubstitutes();
    OutputJob *job = newJob(pages->pageCount(), [path, pages](OutputJob::Progress &progress) {
        return savePdf(path, *pages, pageControl(progress, [&] { return progress.cancelled(); }));
    });
    recordWhenDone(job, std::move(cards), OutputKind::PdfFile,
        std::make_shared<QString>(QFileInfo(path).absoluteFilePath()), source);
    showProgress(job, QStringLiteral("savingProgress"), QStringLiteral("PDF kaydediliyor"), QStringLiteral("İptal"));
    job->start();
    return job;
}

SheetPreview::Commands::SheetsStart SheetOutput::sheetsStart()
{
    // Where the window's series stands, unless the register knows better.
    SheetsStart start;
    start.firstCard = m_series ? std::int64_t(m_series->cardCounter()) + 1 : 1;
    if (m_series)
        useRegister([&](PrintRegister &printRegister) {
            const std::optional<RegisterEntry> furthest = printRegister.furthestFixedSeries();
            if (furthest)
                start.firstCard = furthest->lastCard() + 1;
            start.why = nextCardText(start.firstCard, furthest);
        });
    if (start.why.isEmpty())
        start.why = QString::number(start.firstCard);
    return start;
}

std::shared_ptr<const PageSource> SheetOutput::makeSheets(int count, std::int64_t firstCard)
{
    if (count < 1 || count > kMostSheets)
        throw ProgramError(QStringLiteral("Sayfa sayısı 1 ile %1 arasında olmalı").arg(kMostSheets));
    if (!m_makeSet)
        throw ProgramError("Kart yapılamıyor");
    if (firstCard < kFirstCardNumber || firstCard > kLastCardNumber)
        throw ProgramError(QStringLiteral("İlk kart 1 ile %1 arasında olmalı").arg(kLastCardNumber));
    const std::int64_t first = firstCardOfSet(firstCard);
    // The whole run fits before the last card number, or no set is made.
    CardSeries::requireRoomAfter(first - 1, count);
    const BusyCursor busy;
    std::optional<CardSeries::Mark> mark;
    if (m_series) {
        if (first != std::int64_t(m_series->cardCounter()) + 1)
            m_series->continueFixedSeriesAt(first);
        mark = m_series->mark();
    }
    std::vector<CardSet> sets;
    sets.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        sets.push_back(m_makeSet());
    std::optional<RunOrigin> cards;
    if (mark)
        cards = m_series->originSince(*mark);
    return toldPages(SheetPages::ofSets(std::move(sets), m_sheet.page().pictures, std::move(cards)));
}

std::shared_ptr<const PageSource> SheetOutput::lastBatch()
{
    const std::optional<RunOrigin> batch = m_lastBatch ? m_lastBatch() : std::nullopt;
    if (!batch || batch->sets == 0)
        throw ProgramError("Henüz \"Başlat\" ile set yapılmadı");
    if (batch->sets > kMostSheets)
        throw ProgramError(QStringLiteral("Son \"Başlat\" %1 set yaptı; bir seferde en çok %2 sayfa yapılır")
                               .arg(batch->sets)
                               .arg(kMostSheets));
    // Made again from where the series stood before the batch.
    const BusyCursor busy;
    return toldPages(SheetPages::ofSets(replayedSets(*batch), m_sheet.page().pictures, batch));
}

std::shared_ptr<const SheetPages> SheetOutput::toldPages(std::shared_ptr<const SheetPages> pages)
{
    if (!pages->pictureCutShort())
        return pages;
    const QHash<QString, Picture> pictures = m_sheet.page().pictures;
    const auto told = [this](const QString &frame, const Picture &picture) {
        return m_toldCutShort.value(frame).content() == picture.content();
    };
    bool allTold = pictures.size() == m_toldCutShort.size();
    for (auto it = pictures.cbegin(); it != pictures.cend() && allTold; ++it)
        allTold = told(it.key(), it.value());
    if (!allTold) {
        m_toldCutShort = pictures; // kept, so a later picture never takes a told one's address
        reportFailure(QString::fromUtf8(kPictureCutShortMessage));
    }
    return pages;
}

void SheetOutput::print(std::shared_ptr<const PageSource> pages, SheetPreview::Shows shows)
{
    switch (shows) {
    case SheetPreview::Shows::Sheet:
        // the sheet as it is now, composed anew
        if (notPrintedBeforeOrAgain(cardsOnSheet(), false))
            printSheet(kFromPreview);
        break;
    case SheetPreview::Shows::Sheets:
        if (notPrintedBeforeOrAgain(cardsOf(*pages), false))
            printPages(std::move(pages), kFromPreview);
        break;
    case SheetPreview::Shows::File:
        printFile(std::static_pointer_cast<const PdfFilePages>(std::move(pages)));
        break;
    }
}

void SheetOutput::save(const QString &path, std::shared_ptr<const PageSource> pages, SheetPreview::Shows shows)
{
    if (shows != SheetPreview::Shows::File) {
        if (notPrintedBeforeOrAgain(cardsOf(*pages), true))
            savePages(path, std::move(pages));
        return;
    }
    const auto file = std::static_pointer_cast<const PdfFilePages>(std::move(pages));
    if (chosenRange(file->pageCount(), m_choice) != std::pair {1, file->pageCount()}) {
        savePages(path, file->drawnAnew()); // some of its pages, drawn anew
        return;
    }
    // Exactly the document that was read.
    const QByteArray bytes = file->bytes();
    newJob(1, [path, bytes](OutputJob::Progress &) {
        saveFileBytes(path, bytes);
        return true;
    })->start();
}

void SheetOutput::setUpPrinter(QWidget *parent)
{
    auto printers = std::make_shared<PrinterList>();
    OutputJob *job = newJob(0, [printers](OutputJob::Progress &) {
        *printers = installedPrinters();
        return true;
    });
    // Once the job has ended: the dialog is the operator's, nothing is busy.
    connect(
        job, &OutputJob::succeeded, this,
        [this, printers, parent = QPointer<QWidget>(parent)] {
            runCommand([&] {
                requirePrinters(*printers);
                PrinterSetupDialog dialog(*printers, m_choice, parent);
                if (dialog.exec() == QDialog::Accepted)
                    m_choice = dialog.choice();
            });
        },
        Qt::QueuedConnection);
    job->start();
}

} // namespace zarneko
