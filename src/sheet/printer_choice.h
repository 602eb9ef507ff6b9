// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "sheet/print_service.h"
#include "sheet/sheet_template.h"

#include <QPageLayout>
#include <QString>

#include <memory>
#include <utility>

namespace zarneko {

class PageSource;

// What the preview's printer setup chose, kept for the run. An empty name
// means the system's default printer; a first page of 0 means all pages,
// else pages firstPage to lastPage (from 1) are printed and saved.
struct PrinterChoice
{
    QString name;
    int copies = kReportSettings.copies;
    QPageLayout::Orientation orientation = kReportSettings.orientation;
    int firstPage = 0;
    int lastPage = 0;
};

// The pages of `pageCount` that the choice takes, from 1: all of them, or
// those of its range that exist. Throws ProgramError when none of the range
// exists.
std::pair<int, int> chosenRange(int pageCount, const PrinterChoice &choice);
// The pages the choice takes, as a source of their own.
std::shared_ptr<const PageSource> chosenPages(std::shared_ptr<const PageSource> pages, const PrinterChoice &choice);

// Throws ProgramError when there is no printer at all.
void requirePrinters(const PrinterList &printers);

// The printer a job goes to: the chosen one while it is installed, else the
// default one. Throws ProgramError when there is none to be had.
QString targetPrinter(const PrinterList &printers, const PrinterChoice &choice);

} // namespace zarneko
