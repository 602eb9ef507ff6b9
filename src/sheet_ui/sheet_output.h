// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"
#include "sheet/printer_choice.h"
#include "sheet_ui/output_job.h"
#include "sheet_ui/sheet_preview.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace zarneko {

class BusyCursor;
class CardSheet;
class PdfFilePages;
class PrintJob;

// Preview, printing and PDF files of the card sheet. Each output runs as a
// job (OutputJob), one at a time: busyChanged() tells the windows to disable
// their conflicting commands while it runs. A command returns at once with
// the job it started; the job's failure goes to the program's error box
// (reportFailure), like that of any command.
class SheetOutput : public QObject, public SheetPreview::Commands
{
    Q_OBJECT
public:
    SheetOutput(CardSheet &sheet, QWidget *window);
    ~SheetOutput() override;

    // How a new set is made, as one click on "Tek Oluştur" makes it.
    void setSetMaker(std::function<CardSet()> makeSet) { m_makeSet = std::move(makeSet); }

    // Takes the sheet as it is once the events pending now are handled, asks
    // for the printers and then shows the page in the preview window; the
    // main window stays usable meanwhile.
    OutputJob *previewSheet();
    // Prints the sheet as it is now on the chosen (else the default)
    // printer, no dialog.
    OutputJob *printSheet();
    // Prints the pages as one job.
    OutputJob *printPages(std::shared_ptr<const PageSource> pages);
    // Prints a PDF document as it was read.
    OutputJob *printFile(std::shared_ptr<const PdfFilePages> file);
    // Saves the pages as a PDF file; a cancelled save leaves the file as it was.
    OutputJob *savePages(const QString &path, std::shared_ptr<const PageSource> pages);

    // The preview's commands.
    std::shared_ptr<const PageSource> makeSheets(int count) override;
    void print(std::shared_ptr<const PageSource> pages, SheetPreview::Shows shows) override;
    void save(const QString &path, std::shared_ptr<const PageSource> pages, SheetPreview::Shows shows) override;
    // Asks for the printers, then lets the operator pick the printer, copies,
    // orientation and pages.
    void setUpPrinter(QWidget *parent) override;

    const PrinterChoice &printerChoice() const { return m_choice; }

    // The output under way, if any.
    OutputJob *job() const { return m_job; }
    bool busy() const { return m_job != nullptr; }
    // The preview window opened last, while it is open.
    SheetPreview *preview() const { return m_preview; }

signals:
    // An output started (true) or ended (false).
    void busyChanged(bool busy);

private:
    // Makes the one job under way; throws when another one runs, which the
    // disabled commands never let happen.
    OutputJob *newJob(int steps, OutputJob::Work work);
    // Writes one print job's document, reporting pages done.
    using JobWriter = std::function<bool(PrintJob &, OutputJob::Progress &)>;
    OutputJob *startPrint(int pageCount, JobWriter write, const QString &pageRanges = QString());
    // Shows the job's progress in a small window with a cancel button.
    void showProgress(OutputJob *job, const QString &objectName, const QString &title, const QString &cancel);
    void jobEnded();
    void openPreview(std::shared_ptr<const PageSource> pages);

    CardSheet &m_sheet;
    QWidget *m_window;
    std::function<CardSet()> m_makeSet;
    PrinterChoice m_choice;
    QPointer<SheetPreview> m_preview;
    QPointer<OutputJob> m_job;
    std::unique_ptr<BusyCursor> m_busyCursor;
};

} // namespace zarneko
