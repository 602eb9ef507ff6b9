// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"
#include "card/run_origin.h"
#include "picture/picture.h"
#include "register/register_entry.h"
#include "sheet/printer_choice.h"
#include "sheet_ui/output_job.h"
#include "sheet_ui/sheet_preview.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zarneko {

class BusyCursor;
class CardSeries;
class CardSheet;
class PdfFilePages;
class PrintJob;
class SheetPages;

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

    // How a new set is made, as one click on "Tek Oluştur" makes it, where
    // nothing says how to make it again: its outputs are not recorded.
    void setSetMaker(std::function<CardSet()> makeSet) { m_makeSet = std::move(makeSet); }
    // The window's series: new sheets are made from it, it tells which set
    // is on the sheet, and `lastBatch` what the last batch made. Outputs of
    // its cards go into the register of printed cards.
    void setSeries(CardSeries &series, std::function<std::optional<RunOrigin>()> lastBatch);

    // Takes the sheet as it is once the events pending now are handled, asks
    // for the printers and then shows the page in the preview window; the
    // main window stays usable meanwhile.
    OutputJob *previewSheet();
    // Prints the sheet as it is now on the chosen (else the default)
    // printer, no dialog.
    OutputJob *printSheet(const QString &source = kFromWindow);
    // Prints the pages as one job.
    OutputJob *printPages(std::shared_ptr<const PageSource> pages, const QString &source = kFromWindow);
    // Prints a PDF document as it was read.
    OutputJob *printFile(std::shared_ptr<const PdfFilePages> file);
    // Saves the pages as a PDF file; a cancelled save leaves the file as it was.
    OutputJob *savePages(
        const QString &path, std::shared_ptr<const PageSource> pages, const QString &source = kFromPreview);

    // Which command an entry of the register names.
    static const QString kFromWindow; // "Zarneko Yazdır"
    static const QString kFromPreview; // "Zarneko ön izleme"

    // The preview's commands.
    SheetsStart sheetsStart() override;
    std::shared_ptr<const PageSource> makeSheets(int count, std::int64_t firstCard) override;
    std::shared_ptr<const PageSource> lastBatch() override;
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
    OutputJob *startPrint(int pageCount, JobWriter write, std::optional<RunOrigin> cards, const QString &source,
        const QString &pageRanges = QString());
    // The set on the sheet now; none before the first.
    std::optional<RunOrigin> cardsOnSheet() const;
    // The cards on the pages an output takes (the chosen page range of
    // them); none when not known.
    std::optional<RunOrigin> cardsOf(const PageSource &pages) const;
    // For the preview's outputs: asks first when cards of the fixed series
    // among them were printed before; false when the operator says no.
    bool notPrintedBeforeOrAgain(const std::optional<RunOrigin> &cards, bool saving);
    // Records the output's cards in the register once the job succeeded.
    void recordWhenDone(OutputJob *job, std::optional<RunOrigin> cards, OutputKind output,
        std::shared_ptr<const QString> where, const QString &source);
    // Shows the job's progress in a small window with a cancel button.
    void showProgress(OutputJob *job, const QString &objectName, const QString &title, const QString &cancel);
    void jobEnded();
    void openPreview(std::shared_ptr<const PageSource> pages);
    // Pages of the sheet's pictures; a picture too heavy to draw whole is
    // told to the operator through the error box, once for each picture.
    std::shared_ptr<const SheetPages> toldPages(std::shared_ptr<const SheetPages> pages);

    CardSheet &m_sheet;
    QWidget *m_window;
    std::function<CardSet()> m_makeSet;
    CardSeries *m_series = nullptr;
    std::function<std::optional<RunOrigin>()> m_lastBatch;
    PrinterChoice m_choice;
    QPointer<SheetPreview> m_preview;
    QPointer<OutputJob> m_job;
    std::unique_ptr<BusyCursor> m_busyCursor;
    QHash<QString, Picture> m_toldCutShort; // the frame pictures told last
};

} // namespace zarneko
