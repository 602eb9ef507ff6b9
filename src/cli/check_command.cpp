// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/card_cursor.h"
#include "cli/card_check.h"
#include "cli/card_text.h"
#include "cli/command_parser.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/number_arguments.h"
#include "cli/usage_error.h"

namespace zarneko {

namespace {

// A claim is a stage: it holds when every number shown is on the card and
// the numbers complete at least one row, and it wins what those rows win.
int checkClaim(const Card &card, const std::vector<int> &shown)
{
    // Numbers that are not on the card are checked first: a claim with any of them fails before
    // rows are looked at.
    const std::vector<int> missing = numbersNotOnCard(card, shown);
    if (!missing.empty()) {
        printOut(QStringLiteral("Yanlış: %1 kartta yok.\n").arg(numberList(missing)));
        return kExitFailure;
    }
    // Only the shown numbers count towards a complete row, so a whole row must be among them.
    const std::vector<int> complete = completeRows(card, shown);
    if (complete.empty()) {
        printOut(QStringLiteral("Yanlış: %1 kartta var, ama hiçbir sırayı tamamlamıyor.\n").arg(numberList(shown)));
        return kExitFailure;
    }
    printOut(QStringLiteral("Doğru: %1 kartta var; %2 tamam: %3.\n")
                 .arg(numberList(shown), rowList(complete), prizeOfCompleteRows(int(complete.size()))));
    return kExitSuccess;
}

// Which rows the called numbers complete, and what they win.
int checkCalled(const Card &card, const std::vector<int> &called)
{
    // For each row, the card's numbers not yet called; an empty list means that row is complete.
    const auto uncalled = uncalledNumbersByRow(card, called);
    const int complete = int(completeRows(card, called).size());
    QString report;
    for (std::size_t r = 0; r < uncalled.size(); ++r) {
        if (uncalled[r].empty())
            report += QStringLiteral("%1. sıra: tamam\n").arg(r + 1);
        else
            report += QStringLiteral("%1. sıra: %2 çekilmedi\n").arg(r + 1).arg(numberList(uncalled[r]));
    }
    if (complete == 0)
        report += QStringLiteral("Sonuç: tamam sıra yok.\n");
    else
        report += QStringLiteral("Sonuç: %1 (%2 sıra tamam).\n").arg(prizeOfCompleteRows(complete)).arg(complete);
    printOut(report);
    // Status 0 only when at least one row is complete, as the command's help states.
    return complete > 0 ? kExitSuccess : kExitFailure;
}

} // namespace

int runCheck(const QStringList &arguments)
{
    CommandParser parser(QStringLiteral("check numara (sayı… | --called liste)"),
        QStringLiteral("Bir kartı denetler. Sayılarla: oyuncunun gösterdiği sayılar kartta mı ve hangi sıraları "
                       "tamamlıyor; çinko, ikinci çinko ya da tombala (çıkış durumu 0 hepsi kartta ve en az bir sıra "
                       "tamamsa, 1 değilse). --called ile: çekilen sayılarla kartın hangi sıraları tamam (çıkış "
                       "durumu 0 en az bir sıra tamamsa, 1 değilse)."));
    parser.addPositionalArgument(
        QStringLiteral("numara"), QStringLiteral("Kart numarası, 1 ile %1 arası.").arg(kLastCardNumber));
    parser.addPositionalArgument(QStringLiteral("sayı"),
        QStringLiteral("Oyuncunun gösterdiği sayılar, 1 ile 90 arası, her biri bir kez; boşluk ya da virgülle "
                       "ayrılır."));
    const QCommandLineOption called(QStringLiteral("called"),
        QStringLiteral("Şimdiye dek çekilen sayılar, 1 ile 90 arası, her biri bir kez, virgülle ayrılır."),
        QStringLiteral("liste"));
    parser.addOption(called);
    // False means --help has been printed, which is not a failure.
    if (!parser.parse(arguments))
        return kExitSuccess;

    QStringList texts = parser.positionalArguments();
    if (texts.isEmpty())
        throw UsageError("Denetlenecek kartın numarasını yazın.");
    // The card number is always the first positional argument; whatever follows it is the shown
    // numbers.
    const CardNumber number = cardNumberArgument(texts.takeFirst());
    // Shown numbers and --called exclude each other, and one of the two must be given.
    if (parser.isSet(called) && !texts.isEmpty())
        throw UsageError("Ya gösterilen sayıları ya --called ile çekilen sayıları verin, ikisini birden değil.");
    if (!parser.isSet(called) && texts.isEmpty())
        throw UsageError("Denetlenecek sayıları yazın: oyuncunun gösterdiği sayılar ya da --called ile çekilen "
                         "sayılar.");
    const std::vector<int> numbers = parser.isSet(called)
        ? lottoNumbersArgument({parser.value(called)}, QStringLiteral("Çekilen sayı"))
        : lottoNumbersArgument(texts, QStringLiteral("Gösterilen sayı"));

    // The card is found from its number alone, then printed with its grid before the verdict.
    const Card card = CardCursor::card(number);
    printOut(cardHeading(card) + u'\n' + cardGrid(card));
    return parser.isSet(called) ? checkCalled(card, numbers) : checkClaim(card, numbers);
}

} // namespace zarneko
