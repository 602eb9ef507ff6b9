// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"
#include "sheet/printer_choice.h"
#include "sheet_ui/background_work.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace zarneko {

class CardSheet;
class PageSource;
class PdfFilePages;
class SheetPages;
class SheetPreview;

// Preview, printing and PDF files of the card sheet. Failures are
// ProgramErrors. A command given while another output is under way is
// ignored.
class SheetOutput : public QObject
{
    Q_OBJECT
public:
    SheetOutput(CardSheet &sheet, QWidget *window);
    ~SheetOutput() override;

    // How a new set is made, as one click on "Tek Oluştur" makes it.
    void setSetMaker(std::function<CardSet()> makeSet) { m_makeSet = std::move(makeSet); }

    // Shows the sheet as it is now in the preview window; the main window
    // stays usable meanwhile.
    void previewSheet();
    // Prints the sheet as it is now on the chosen (else the default)
    // printer, no dialog.
    void printSheet();

    // Makes that many new sets, one after another as that many clicks on
    // "Tek Oluştur" would, and returns one page per set.
    std::shared_ptr<const SheetPages> makeSheets(int count);
    // Prints the pages as one job.
    void printPages(const PageSource &pages);
    // Prints a PDF document as it was read.
    void printFile(const PdfFilePages &file);
    // Saves the pages as a PDF file; false when cancelled.
    bool savePages(const QString &path, const PageSource &pages);

    const PrinterChoice &printerChoice() const { return m_choice; }
    // Lets the operator pick the printer, copies and orientation.
    void setUpPrinter(QWidget *parent);

    // True while an output is under way.
    bool busy() const { return m_busy; }
    // The preview window opened last, while it is open.
    SheetPreview *preview() const;

private:
    // Writes one job's document, reporting pages done to the control.
    using JobWriter = std::function<bool(PrintJob &, BackgroundWork::Control &)>;
    void print(int pageCount, const JobWriter &write);

    CardSheet &m_sheet;
    QWidget *m_window;
    std::function<CardSet()> m_makeSet;
    PrinterChoice m_choice;
    QPointer<SheetPreview> m_preview;
    bool m_busy = false;
};

} // namespace zarneko
