// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet/printer_choice.h"

#include "base/program_error.h"

namespace zarneko {

void requirePrinters(const PrinterList &printers)
{
    // With no printer at all a command says so rather than doing nothing.
    if (printers.names.isEmpty())
        throw ProgramError("Yazıcı kurulu değil");
}

QString targetPrinter(const PrinterList &printers, const PrinterChoice &choice)
{
    requirePrinters(printers);
    if (!choice.name.isEmpty() && printers.names.contains(choice.name))
        return choice.name;
    if (printers.defaultName.isEmpty())
        throw ProgramError("There is no default printer currently selected");
    return printers.defaultName;
}

} // namespace zarneko
