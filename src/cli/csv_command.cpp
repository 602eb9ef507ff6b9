// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/card_cursor.h"
#include "cli/card_csv.h"
#include "cli/command_output.h"
#include "cli/command_parser.h"
#include "cli/commands.h"
#include "cli/interrupt_guard.h"
#include "cli/number_arguments.h"
#include "cli/progress_bar.h"
#include "cli/usage_error.h"

#include <algorithm>
#include <optional>

namespace zarneko {

namespace {

// Cards of a range given without its end: as many as the window's count
// field starts with.
constexpr std::int64_t kDefaultCount = 100;

// Progress is worth showing from about a second's work on.
constexpr std::int64_t kCardsWorthProgress = 4'000'000;

} // namespace

int runCsv(const QStringList &arguments)
{
    CommandParser parser(QStringLiteral("csv [ilk] [son] [-o dosya]"),
        QStringLiteral("Kartları CSV olarak yazar (RFC 4180: virgülle ayrılmış, satır sonu CR LF): bir başlık "
                       "satırı, sonra her kart için kart numarası, setteki yeri ve on beş sayısı (A1-A5, B1-B5, "
                       "C1-C5). Dosya verilmezse standart çıktıya yazar."));
    parser.addPositionalArgument(QStringLiteral("ilk"), QStringLiteral("İlk kartın numarası; verilmezse 1."));
    parser.addPositionalArgument(
        QStringLiteral("son"), QStringLiteral("Son kartın numarası; verilmezse ilk karttan başlayarak 100 kart."));
    const QCommandLineOption output(QStringList {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("CSV'nin yazılacağı dosya. Önce geçici bir adla yazılır, bitince bu ada taşınır; yarıda "
                       "kalırsa dosya oluşmaz."),
        QStringLiteral("dosya"));
    parser.addOption(output);
    if (!parser.parse(arguments))
        return kExitSuccess;

    const QStringList texts = parser.positionalArguments();
    if (texts.size() > 2)
        throw UsageError("csv en çok iki kart numarası alır: ilk ve son.");
    const CardNumber first = texts.isEmpty() ? kFirstCardNumber : cardNumberArgument(texts[0]);
    // Without an end, 100 cards are taken from the first, cut off at the last card. For example,
    // first 1 gives last 100.
    const CardNumber last
        = texts.size() < 2 ? std::min(first + kDefaultCount - 1, kLastCardNumber) : cardNumberArgument(texts[1]);
    if (last < first)
        throw UsageError(QStringLiteral("Son kart (%1) ilk karttan (%2) önce geliyor.").arg(last).arg(first));
    // An empty -o value would otherwise mean standard output.
    if (parser.isSet(output) && parser.value(output).isEmpty())
        throw UsageError("-o ile bir dosya adı verin.");

    // Signals are caught only when writing a file, so an interruption leaves no partial file. On
    // standard output they keep their default action.
    std::optional<InterruptGuard> guard;
    if (parser.isSet(output))
        guard.emplace();
    CommandOutput out(parser.value(output));
    // Both ends are included, so 1 to 100 is 100 cards.
    const std::int64_t count = last - first + 1;
    std::optional<ProgressBar> progress;
    if (count >= kCardsWorthProgress)
        progress.emplace(QStringLiteral("Kartlar yazılıyor"), count);
    std::int64_t written = 0;
    // Runs once per block. Interruption is checked between blocks, and progress shows the cards
    // already in the buffer, since writeCard flushes before the next card is added.
    CardCsvWriter writer([&](const char *data, std::size_t size) {
        InterruptGuard::check();
        out.write(data, size);
        if (progress)
            progress->setDone(written);
    });
    writer.writeHeader();
    CardCursor cursor(first);
    for (; written < count; ++written)
        writer.writeCard(cursor.next());
    // Hands on the last, partly filled block, which the writer's destructor would drop.
    writer.flush();
    // Checked again before commit, so an interruption after the last block still leaves no file.
    InterruptGuard::check();
    out.commit();
    if (progress)
        progress->setDone(count);
    return kExitSuccess;
}

} // namespace zarneko
