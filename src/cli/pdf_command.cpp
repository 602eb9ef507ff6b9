// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "cli/command_output.h"
#include "cli/command_parser.h"
#include "cli/sheet_commands.h"
#include "cli/sheet_run.h"
#include "cli/usage_error.h"
#include "files/output_file.h"
#include "sheet/sheet_pages.h"

#include <QFileInfo>

namespace zarneko {

int runPdf(const QStringList &arguments)
{
    CommandParser parser(
        QStringLiteral("pdf --sheets sayı [--from-card numara | --next] [--again] [--picture dosya] -o dosya"),
        QStringLiteral("Kart sayfalarını bir PDF dosyasına yazar: her set bir A4 sayfa, pencerenin yazdırdığı "
                       "sayfanın aynısı. Dosya önce geçici bir adla yazılır, bitince bu ada taşınır; yarıda kalırsa "
                       "dosya oluşmaz."));
    const SheetRunOptions runOptions(parser);
    const QCommandLineOption output(QStringList {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("PDF'in yazılacağı dosya."), QStringLiteral("dosya"));
    parser.addOption(output);
    if (!parser.parse(arguments))
        return kExitSuccess;
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("pdf fazladan \"%1\" almaz.").arg(parser.positionalArguments().front()));
    SheetRun run = runOptions.read(parser);
    const QString fileName = parser.value(output);
    if (fileName.isEmpty())
        throw UsageError("PDF'in yazılacağı dosyayı -o ile verin.");

    // Say at once when the file cannot be written, before any page is made;
    // a named pipe is left alone: its reader would take the probe for the end.
    if (!writesInPlace(fileName))
        openForWriting(*outputFile(fileName));
    checkAgainstRegister(run);
    const auto pages = sheetRunPages(run);
    SheetRunProgress progress(QStringLiteral("Sayfalar yazılıyor"), run);
    const bool saved = savePdf(fileName, *pages, progress.control());
    InterruptGuard::check(); // a cancelled file has been removed
    if (saved)
        recordInRegister(
            run, OutputKind::PdfFile, QFileInfo(fileName).absoluteFilePath(), QStringLiteral("zarneko-kart pdf"));
    return kExitSuccess;
}

} // namespace zarneko
