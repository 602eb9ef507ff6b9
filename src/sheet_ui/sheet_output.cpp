// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet_ui/sheet_output.h"

#include "base/program_error.h"
#include "sheet/card_sheet.h"
#include "sheet/font_substitutes.h"
#include "sheet/page_output.h"
#include "sheet/pdf_file_pages.h"
#include "sheet/print_service.h"
#include "sheet/sheet_pages.h"
#include "sheet/sheet_template.h"
#include "sheet_ui/busy_cursor.h"
#include "sheet_ui/printer_setup_dialog.h"
#include "sheet_ui/sheet_preview.h"

#include <QGuiApplication>
#include <QIODevice>
#include <QProgressDialog>
#include <QScreen>

#include <algorithm>

namespace zarneko {

namespace {

// Marks an output under way for the length of a command.
class BusyScope
{
public:
    explicit BusyScope(bool &busy)
        : m_busy(busy)
    {
        m_busy = true;
    }
    ~BusyScope() { m_busy = false; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    bool &m_busy;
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
bool sendBytes(const QByteArray &bytes, int pageCount, PrintJob &job, BackgroundWork::Control &control)
{
    constexpr qsizetype kPiece = 256 * 1024;
    for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
        if (control.cancelled() || job.failed())
            return false;
        job.document().write(bytes.constData() + at, std::min(kPiece, bytes.size() - at));
        const qsizetype sent = std::min(bytes.size(), at + kPiece);
        control.setDone(int(qint64(pageCount) * sent / bytes.size()));
    }
    return true;
}

// Reports pages done to the work's control; stops when told to.
OutputControl pageControl(BackgroundWork::Control &control, std::function<bool()> stop)
{
    return {[&control](int done) {
                control.setDone(done);
                BackgroundWork::pageHook(done);
            },
        std::move(stop)};
}

} // namespace

SheetOutput::SheetOutput(CardSheet &sheet, QWidget *window)
    : m_sheet(sheet)
    , m_window(window)
{ }

SheetOutput::~SheetOutput() = default;

SheetPreview *SheetOutput::preview() const
{
    return m_preview;
}

void SheetOutput::previewSheet()
{
    if (m_busy)
        return;
    BusyScope busy(m_busy);
    QCoreApplication::processEvents(); // what was pending, before the page is taken
    // Taken now: sets made while the printers are asked for come after it.
    auto pages = SheetPages::ofSheet(m_sheet.page());
    // The preview works without any printer, but not when printers exist and
    // none is the default.
    PrinterList printers;
    BackgroundWork::run([&](BackgroundWork::Control &) { printers = installedPrinters(); });
    if (!printers.names.isEmpty())
        targetPrinter(printers, m_choice);
    registerFontSubstitutes();
    auto *preview = new SheetPreview(std::move(pages), *this, m_window);
    m_preview = preview;
    // Fill the screen also where no window manager acts on "maximised".
    if (const QScreen *screen = m_window ? m_window->screen() : QGuiApplication::primaryScreen())
        preview->setGeometry(screen->availableGeometry());
    preview->showMaximized();
}

void SheetOutput::printSheet()
{
    if (m_busy)
        return;
    const auto pages = SheetPages::ofSheet(m_sheet.page()); // the sheet as it is when printing starts
    printPages(*pages);
}

void SheetOutput::printPages(const PageSource &pages)
{
    print(pages.pageCount(), [&](PrintJob &job, BackgroundWork::Control &control) {
        const OutputControl output = pageControl(control, [&] { return control.cancelled() || job.failed(); });
        return writePdf(job.document(), pages, output, m_choice.orientation);
    });
}

void SheetOutput::printFile(const PdfFilePages &file)
{
    print(file.pageCount(), [&](PrintJob &job, BackgroundWork::Control &control) {
        return sendBytes(file.bytes(), file.pageCount(), job, control);
    });
}

void SheetOutput::print(int pageCount, const JobWriter &write)
{
    if (m_busy)
        return;
    BusyScope busy(m_busy);
    registerFontSubstitutes();
    // The progress window shows before anything waits on the printing service.
    QProgressDialog progress(m_window, Qt::Dialog | Qt::WindowStaysOnTopHint);
    progress.setObjectName(QStringLiteral("printingProgress"));
    setUpProgress(progress, QStringLiteral("Printing progress"), QStringLiteral("Cancel"), pageCount);
    const PrinterChoice choice = m_choice;
    BackgroundWork::run(
        [&](BackgroundWork::Control &control) {
            const QString printer = targetPrinter(installedPrinters(), choice);
            if (control.cancelled())
                return;
            PrintJob job(printer, reportTitle(), choice.copies);
            if (write(job, control) && !control.cancelled())
                job.finish();
            else if (!job.failed())
                job.cancel();
            else
                job.finish(); // raises what went wrong
        },
        &progress);
}

std::shared_ptr<const SheetPages> SheetOutput::makeSheets(int count)
{
    if (count < 1 || count > kMostSheets)
        throw ProgramError(QStringLiteral("Sayfa sayısı 1 ile %1 arasında olmalı").arg(kMostSheets));
    if (!m_makeSet)
        throw ProgramError("Kart yapılamıyor");
    const BusyCursor busy;
    std::vector<CardSet> sets;
    sets.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        sets.push_back(m_makeSet());
    return SheetPages::ofSets(std::move(sets), m_sheet.page().pictures);
}

bool SheetOutput::savePages(const QString &path, const PageSource &pages)
{
    if (m_busy)
        return false;
    BusyScope busy(m_busy);
    registerFontSubstitutes();
    QProgressDialog progress(m_window, Qt::Dialog | Qt::WindowStaysOnTopHint);
    progress.setObjectName(QStringLiteral("savingProgress"));
    setUpProgress(progress, QStringLiteral("PDF kaydediliyor"), QStringLiteral("İptal"), pages.pageCount());
    bool saved = false;
    BackgroundWork::run(
        [&](BackgroundWork::Control &control) {
            saved = savePdf(path, pages, pageControl(control, [&] { return control.cancelled(); }));
        },
        &progress);
    return saved;
}

void SheetOutput::setUpPrinter(QWidget *parent)
{
    if (m_busy)
        return;
    PrinterList printers;
    {
        BusyScope busy(m_busy);
        BackgroundWork::run([&](BackgroundWork::Control &) { printers = installedPrinters(); });
    }
    requirePrinters(printers);
    PrinterSetupDialog dialog(printers, m_choice, parent);
    if (dialog.exec() == QDialog::Accepted)
        m_choice = dialog.choice();
}

} // namespace zarneko
