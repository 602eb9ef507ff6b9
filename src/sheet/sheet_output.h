// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "sheet_template.h"

#include <QObject>
#include <QPageLayout>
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

    // What the preview's printer setup chose, kept for the run. An empty
    // name means the system's default printer.
    struct PrinterChoice
    {
        QString name;
        int copies = kReportSettings.copies;
        QPageLayout::Orientation orientation = kReportSettings.orientation;
    };
    const PrinterChoice &printerChoice() const { return m_choice; }
    void setPrinterName(const QString &name) { m_choice.name = name; }
    // Lets the operator pick the printer, copies and orientation in the
    // print dialog.
    void setUpPrinter(QWidget *parent);

    // The preview window opened last, while it is open.
    SheetPreview *preview() const;

private:
    QString targetPrinter() const;

    CardSheet &m_sheet;
    QWidget *m_window;
    PrinterChoice m_choice;
    QPointer<SheetPreview> m_preview;
    bool m_busy = false; // a command given while the page is composed is ignored
};

} // namespace zarneko
