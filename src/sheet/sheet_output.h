// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace zarneko {

class CardSheet;
class SheetPreview;

// Preview and printing of the card sheet. Failures are ProgramErrors.
class SheetOutput : public QObject
{
    Q_OBJECT
public:
    SheetOutput(CardSheet &sheet, QWidget *window);
    ~SheetOutput() override;

    // Composes the page once and shows it in the preview window; the main
    // window stays usable meanwhile.
    void previewSheet();
    // Prints the sheet on the chosen (else the default) printer, no dialog.
    void printSheet();

    // The printer picked in the preview's printer setup, kept for the run;
    // empty means the system's default printer.
    QString printerName() const { return m_printerName; }
    void setPrinterName(const QString &name) { m_printerName = name; }
    // Lets the operator pick the printer in the print dialog.
    void setUpPrinter(QWidget *parent);

    // The preview window opened last, while it is open.
    SheetPreview *preview() const;

private:
    QString targetPrinter() const;

    CardSheet &m_sheet;
    QWidget *m_window;
    QString m_printerName;
    QPointer<SheetPreview> m_preview;
    bool m_busy = false; // a command given while the page is composed is ignored
};

} // namespace zarneko
