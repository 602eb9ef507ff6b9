// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "cli/command_line.h"

#include "cli/command_line_edge.h"
#include "cli/command_parser.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/sheet_commands.h"
#include "cli/usage_error.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace zarneko {

namespace {

// One entry of the command table: what the command list prints for it and which function runs it.
struct Command
{
    QStringView name;
    QStringView synopsis; // after the name, in the command list
    QStringView summary;
    int (*run)(const QStringList &arguments);
    // True only for pdf and print; commandNeedsGui reports it so that those commands get a
    // graphical application object.
    bool needsGui;
};

// Names are matched exactly; the order here is the order of the command list printed with --help.
const Command kCommands[] = {
    {u"show", u"numara…", u"Kartları basıldıkları gibi gösterir.", runShow, false},
    {u"check", u"numara (sayı… | --called liste)", u"Gösterilen sayılar kartta mı; hangi sıralar tamam?", runCheck,
        false},
    {u"csv", u"[ilk] [son] [-o dosya]", u"Kartları CSV olarak yazar.", runCsv, false},
    {u"pdf", u"--sheets sayı [--from-card numara] -o dosya", u"Kart sayfalarını PDF dosyasına yazar.", runPdf, true},
    {u"print", u"--sheets sayı [--from-card numara]", u"Kart sayfalarını yazıcıya gönderir.", runPrint, true},
    {u"printed", u"[--next]", u"Basılan kartların kaydını gösterir.", runPrinted, false},
};

const Command *findCommand(QStringView name)
{
    const auto found
        = std::find_if(std::begin(kCommands), std::end(kCommands), [&](const Command &c) { return c.name == name; });
    return found == std::end(kCommands) ? nullptr : found;
}

QString commandList()
{
    QString list = QStringLiteral("Komutlar:\n");
    for (const Command &command : kCommands) {
        const QString usage = QStringLiteral("%1 %2").arg(command.name, command.synopsis);
        // The name and synopsis are padded on the right to 48 characters, so the summaries line up
        // in one column.
        list += QStringLiteral("  %1 %2\n").arg(usage, -48).arg(command.summary);
    }
    return list;
}

const QString &description()
{
    static const QString text = QStringLiteral(
        "Zarneko Kart'ın komut satırı. \"Rand\" işaretli değilken program her açılışta aynı kart dizisini verir: "
        "N numaralı kart hep aynı on beş sayıyı taşır. Bu program kartı numarasından bulur, oyuncunun kartını "
        "denetler, kartları dışa yazar ve kart sayfalarını PDF'e ya da yazıcıya verir. Basılan her iş, üç programın "
        "ortak kullandığı basılan kartlar kaydına geçer.");
    return text;
}

QString exitStatusText()
{
    return QStringLiteral("Her komutun kendi yardımı vardır: %1 komut --help\n\n"
                          "Çıkış durumu: 0 tamam (check: iddia doğru), 1 hata (check: iddia yanlış), "
                          "2 komut satırı yanlış.\n")
        .arg(QCoreApplication::applicationName());
}

} // namespace

bool commandNeedsGui(const QStringList &arguments)
{
    // The first argument that does not start with '-' is taken as the command name. With no such
    // argument, or a name not in the table, no GUI is needed.
    const auto named = std::find_if(
        arguments.begin(), arguments.end(), [](const QString &argument) { return !argument.startsWith(u'-'); });
    const Command *command = named == arguments.end() ? nullptr : findCommand(*named);
    return command && command->needsGui;
}

int runCommandLine(const QStringList &arguments)
{
    QString commandName;
    return runAtCommandLineEdge(
        [&] {
            CommandParser parser(QStringLiteral("[seçenekler] komut [argümanlar…]"), description());
            const QCommandLineOption version(
                QStringList {QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Sürümü gösterir."));
            parser.addOption(version);
            parser.addPositionalArgument(
                QStringLiteral("komut"), QStringLiteral("Ne yapılacağı, aşağıdaki komutlardan biri."));
            parser.setHelpEpilogue(commandList() + u'\n' + exitStatusText());
            // Everything from the command name on is positional, so the command's own options are
            // left for its parser.
            parser.stopAtFirstPositionalArgument();
            // False means help was printed, which ends the run with status 0.
            if (!parser.parse(arguments))
                return kExitSuccess;
            if (parser.isSet(version)) {
                printOut(QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n');
                return kExitSuccess;
            }
            QStringList rest = parser.positionalArguments();
            if (rest.isEmpty())
                throw UsageError("Bir komut yazın.");
            // A name that is not in the table is a usage error that points to the program's own
            // --help.
            const Command *command = findCommand(rest.front());
            if (!command)
                throw UsageError(QStringLiteral("\"%1\" diye bir komut yok.").arg(rest.front()));
            // commandName is set only once the command is known. Errors before this point to the
            // program's --help and later ones to the command's, because the edge reads the name by
            // reference when it catches the error.
            commandName = rest.takeFirst();
            // The command gets its arguments without its own name.
            return command->run(rest);
        },
        commandName);
}

} // namespace zarneko
