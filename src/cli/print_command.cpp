// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "base/program_error.h"
#include "cli/command_parser.h"
#include "cli/console.h"
#include "cli/interrupt_guard.h"
#include "cli/number_arguments.h"
#include "cli/sheet_commands.h"
#include "cli/sheet_run.h"
#include "cli/usage_error.h"
#include "sheet/page_output.h"
#include "sheet/print_service.h"
#include "sheet/printer_choice.h"
#include "sheet/sheet_pages.h"
#include "sheet/sheet_template.h"

#include <optional>

namespace zarneko {

namespace {

// The upper bound for --copies, used both in the check and in the option's help text.
constexpr int kMostCopies = 999;

// The printer named on the command line, else the default one.
QString chosenPrinter(const QString &name)
{
    // The printer list is read once: a given name is checked against it, and an empty name falls
    // to targetPrinter with a default PrinterChoice.
    const PrinterList printers = installedPrinters();
    requirePrinters(printers);
    if (name.isEmpty())
        return targetPrinter(printers, PrinterChoice {});
    // The error for an unknown name lists every installed printer, separated by commas, so the
    // user can copy a valid one.
    if (!printers.names.contains(name))
        throw ProgramError(QStringLiteral("\"%1\" diye bir yazıcı yok; kurulu yazıcılar: %2.")
                               .arg(name, printers.names.join(QStringLiteral(", "))));
    return name;
}

} // namespace

int runPrint(const QStringList &arguments)
{
    CommandParser parser(
        QStringLiteral("print --sheets sayı [--from-card numara | --next] [--again] [--picture dosya] [--printer ad] "
                       "[--copies sayı]"),
        QStringLiteral("Kart sayfalarını yazıcıya tek iş olarak gönderir: her set bir A4 sayfa, pencerenin "
                       "yazdırdığı sayfanın aynısı. Yazıcı verilmezse varsayılan yazıcı."));
    const SheetRunOptions runOptions(parser);
    const QCommandLineOption printer(QStringLiteral("printer"),
        QStringLiteral("Yazıcının adı; verilmezse varsayılan yazıcı."), QStringLiteral("ad"));
    const QCommandLineOption copies(QStringLiteral("copies"),
        QStringLiteral("Kaç kopya (1 ile %1 arası); verilmezse 1.").arg(kMostCopies), QStringLiteral("sayı"));
    parser.addOption(printer);
    parser.addOption(copies);
    if (!parser.parse(arguments))
        return kExitSuccess;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("print fazladan \"%1\" almaz.").arg(parser.positionalArguments().front()));
    SheetRun run = runOptions.read(parser);
    // Without --copies the job prints one copy.
    const int copyCount
        = parser.isSet(copies) ? countArgument(parser.value(copies), QStringLiteral("--copies"), kMostCopies) : 1;
    // An empty --printer is rejected here because chosenPrinter would take an empty name as a
    // request for the default printer.
    if (parser.isSet(printer) && parser.value(printer).isEmpty())
        throw UsageError("--printer ile bir yazıcı adı verin.");

    // The printer is settled before the register check and before any page is made, so a wrong
    // name stops the command before any work is done.
    const QString target = chosenPrinter(parser.value(printer));
    checkAgainstRegister(run);
    const auto pages = sheetRunPages(run);
    // The progress object is held in an optional so it can be destroyed before the register entry
    // and the final message. That ends the progress line and the interrupt guard first.
    std::optional<SheetRunProgress> progress(std::in_place, QStringLiteral("Sayfalar gönderiliyor"), run);
    PrintJob job(target, reportTitle(), copyCount);
    // Writing stops at the next page when a signal arrived or when the job reports that the
    // printer failed.
    const OutputControl control = progress->control([&] { return job.failed(); });
    // A false result while the job has not failed means the writing was cancelled by a signal. The
    // job is cancelled, then check throws Interrupted. When the job itself failed, control falls
    // to finish, which reports the printer's error.
    if (!writePdf(job.document(), *pages, control) && !job.failed()) {
        job.cancel(); // nothing of an interrupted job is printed
        InterruptGuard::check();
    }
    job.finish(); // raises what went wrong with the printer
    progress.reset();
    // The entry is recorded only after finish returned without throwing.
    recordInRegister(run, OutputKind::Printer, target, QStringLiteral("zarneko-kart print"));
    printOut(QStringLiteral("%1 sayfa \"%2\" yazıcısına gönderildi (%3 kopya).\n")
                 .arg(run.sheets)
                 .arg(target)
                 .arg(copyCount));
    return kExitSuccess;
}

} // namespace zarneko
