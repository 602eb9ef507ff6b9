// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "sheet/print_service.h"
#include "sheet/sheet_template.h"

#include <QPageLayout>
#include <QString>

namespace zarneko {

// What the preview's printer setup chose, kept for the run. An empty name
// means the system's default printer.
struct PrinterChoice
{
    QString name;
    int copies = kReportSettings.copies;
    QPageLayout::Orientation orientation = kReportSettings.orientation;
};

// Throws ProgramError when there is no printer at all.
void requirePrinters(const PrinterList &printers);

// The printer a job goes to: the chosen one while it is installed, else the
// default one. Throws ProgramError when there is none to be had.
QString targetPrinter(const PrinterList &printers, const PrinterChoice &choice);

} // namespace zarneko
