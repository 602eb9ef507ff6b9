// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet_output.h"

namespace zarneko {

// Placeholder until preview and printing land.
SheetOutput::SheetOutput(CardSheet &sheet, QWidget *window)
    : m_sheet(sheet)
    , m_window(window)
{ }

SheetOutput::~SheetOutput() = default;

void SheetOutput::previewSheet()
{ }

void SheetOutput::printSheet()
{ }

} // namespace zarneko
