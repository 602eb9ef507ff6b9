// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet_output.h"

#include "card_sheet.h"
#include "font_substitutes.h"
#include "prepared_pages.h"
#include "program_error.h"
#include "sheet_preview.h"
#include "sheet_template.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QScreen>

namespace zarneko {

namespace {

const char *const kNoDefaultPrinter = "There is no default printer currently selected";
const char *const kNoPrinter = "No printer is installed";

// Sets the flag for the length of a command and shows the busy cursor.
class BusyScope
{
public:
    explicit BusyScope(bool &busy)
        : m_busy(busy)
    {
        m_busy = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyScope()
    {
        QApplication::restoreOverrideCursor();
        m_busy = false;
    }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    bool &m_busy;
};

// The report's printer settings, with what the printer setup chose.
void configure(QPrinter &printer, const QString &printerName, const SheetOutput::PrinterChoice &choice)
{
    printer.setPrinterName(printerName);
    printer.setPageSize(QPageSize(kReportSettings.paperSize));
    printer.setPageOrientation(choice.orientation);
    printer.setCopyCount(choice.copies);
    printer.setDuplex(kReportSettings.duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
    printer.setPaperSource(QPrinter::Auto);
    printer.setPrintRange(QPrinter::AllPages);
    // Page positions count from the paper's corner, whatever the printer's
    // unprintable border.
    printer.setFullPage(true);
    printer.setDocName(reportTitle());
}

void advance(QProgressDialog &progress, int value)
{
    progress.setValue(value);
    QCoreApplication::processEvents(); // so "Cancel" is heard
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

// The chosen printer if it is still there, else the default one. With
// printers but no default the command fails; with no printer at all it says
// so rather than doing nothing.
QString SheetOutput::targetPrinter() const
{
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printers.isEmpty())
        throw ProgramError(kNoPrinter);
    if (!m_choice.name.isEmpty() && printers.contains(m_choice.name))
        return m_choice.name;
    const QString fallback = QPrinterInfo::defaultPrinterName();
    if (fallback.isEmpty())
        throw ProgramError(kNoDefaultPrinter);
    return fallback;
}

void SheetOutput::previewSheet()
{
    if (m_busy)
        return;
    BusyScope busy(m_busy);
    QCoreApplication::processEvents(); // what was pending, before the page is taken
    // The preview works without any printer, but not when printers exist and
    // none is the default.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        targetPrinter();
    registerFontSubstitutes();
    auto *preview = new SheetPreview({PreparedPage::composed(m_sheet.page())}, *this, m_window);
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
    const QString printerName = targetPrinter();
    const SheetPage page = m_sheet.page(); // the sheet as it is when printing starts
    BusyScope busy(m_busy);
    registerFontSubstitutes();

    QPrinter printer(QPrinter::HighResolution);
    configure(printer, printerName, m_choice);

    QProgressDialog progress(QStringLiteral("Printing progress"), QStringLiteral("Cancel"), 0, 100, m_window,
        Qt::Dialog | Qt::WindowStaysOnTopHint);
    progress.setWindowTitle(QStringLiteral("Printing progress"));
    progress.setObjectName(QStringLiteral("printingProgress"));
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        progress.move(screen->availableGeometry().center() - progress.rect().center());
    progress.show();
    advance(progress, 0);
    if (progress.wasCanceled())
        return;

    QPainter painter;
    if (!painter.begin(&printer))
        throw ProgramError("Cannot print on " + printerName.toStdString());
    advance(progress, 20);
    if (!progress.wasCanceled()) {
        composePage(painter, page);
        advance(progress, 80);
    }
    if (progress.wasCanceled()) {
        printer.abort(); // nothing reaches the printer
        painter.end();
        return;
    }
    if (!painter.end())
        throw ProgramError("Cannot print on " + printerName.toStdString());
    advance(progress, 100);
}

void SheetOutput::setUpPrinter(QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printers.isEmpty())
        throw ProgramError(kNoPrinter);
    configure(printer, printers.contains(m_choice.name) ? m_choice.name : QPrinterInfo::defaultPrinterName(), m_choice);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() == QDialog::Accepted && !printer.printerName().isEmpty())
        m_choice = {printer.printerName(), printer.copyCount(), printer.pageLayout().orientation()};
}

} // namespace zarneko
