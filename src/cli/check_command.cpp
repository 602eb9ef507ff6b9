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

// Whether every claimed number is on the card.
int checkClaim(const Card &card, const std::vector<int> &claimed)
{
    const std::vector<int> missing = numbersNotOnCard(card, claimed);
    if (missing.empty()) {
        printOut(QStringLiteral("Doğru: %1 kartta var.\n").arg(numberList(claimed)));
        return kExitSuccess;
    }
    printOut(QStringLiteral("Yanlış: %1 kartta yok.\n").arg(numberList(missing)));
    return kExitFailure;
}

// Which rows the called numbers complete, and what they win.
int checkCalled(const Card &card, const std::vector<int> &called)
{
    const auto uncalled = uncalledNumbersByRow(card, called);
    int complete = 0;
    QString report;
    for (std::size_t r = 0; r < uncalled.size(); ++r) {
        if (uncalled[r].empty()) {
            ++complete;
            report += QStringLiteral("%1. sıra: tamam\n").arg(r + 1);
        } else {
            report += QStringLiteral("%1. sıra: %2 çekilmedi\n").arg(r + 1).arg(numberList(uncalled[r]));
        }
    }
    if (complete == 0)
        report += QStringLiteral("Sonuç: tamam sıra yok.\n");
    else
        report += QStringLiteral("Sonuç: %1 (%2 sıra tamam).\n").arg(prizeOfCompleteRows(complete)).arg(complete);
    printOut(report);
    return complete > 0 ? kExitSuccess : kExitFailure;
}

} // namespace

int runCheck(const QStringList &arguments)
{
    CommandParser parser(QStringLiteral("check numara (sayı… | --called liste)"),
        QStringLiteral("Bir kartı denetler. Sayılarla: oyuncunun gösterdiği sayıların hepsi kartta mı (çıkış durumu "
                       "0 doğru, 1 yanlış). --called ile: çekilen sayılarla kartın hangi sıraları tamam; çinko, "
                       "ikinci çinko ya da tombala (çıkış durumu 0 en az bir sıra tamamsa, 1 değilse)."));
    parser.addPositionalArgument(
        QStringLiteral("numara"), QStringLiteral("Kart numarası, 1 ile %1 arası.").arg(kLastCardNumber));
    parser.addPositionalArgument(QStringLiteral("sayı"),
        QStringLiteral("Oyuncunun gösterdiği sayılar, 1 ile 90 arası, her biri bir kez; boşluk ya da virgülle "
                       "ayrılır."));
    const QCommandLineOption called(QStringLiteral("called"),
        QStringLiteral("Şimdiye dek çekilen sayılar, 1 ile 90 arası, her biri bir kez, virgülle ayrılır."),
        QStringLiteral("liste"));
    parser.addOption(called);
    if (!parser.parse(arguments))
        return kExitSuccess;

    QStringList texts = parser.positionalArguments();
    if (texts.isEmpty())
        throw UsageError("Denetlenecek kartın numarasını yazın.");
    const CardNumber number = cardNumberArgument(texts.takeFirst());
    if (parser.isSet(called) && !texts.isEmpty())
        throw UsageError("Ya gösterilen sayıları ya --called ile çekilen sayıları verin, ikisini birden değil.");
    if (!parser.isSet(called) && texts.isEmpty())
        throw UsageError("Denetlenecek sayıları yazın: oyuncunun gösterdiği sayılar ya da --called ile çekilen "
                         "sayılar.");
    const std::vector<int> numbers = parser.isSet(called)
        ? lottoNumbersArgument({parser.value(called)}, QStringLiteral("Çekilen sayı"))
        : lottoNumbersArgument(texts, QStringLiteral("Gösterilen sayı"));

    const Card card = CardCursor::card(number);
    printOut(cardHeading(card) + u'\n' + cardGrid(card));
    return parser.isSet(called) ? checkCalled(card, numbers) : checkClaim(card, numbers);
}

} // namespace zarneko
