// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/card_cursor.h"
#include "cli/card_text.h"
#include "cli/command_parser.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/number_arguments.h"
#include "cli/usage_error.h"

#include <vector>

namespace zarneko {

// Every number is checked before anything is printed, so one bad number prints no card. Each card
// is its heading, a newline, then its grid.
int runShow(const QStringList &arguments)
{
    CommandParser parser(QStringLiteral("show numara…"),
        QStringLiteral("Kartları basıldıkları gibi gösterir: üç sıra, dokuz sütun, her sayı kendi onluğunun "
                       "sütununda. Kart numarası ve setteki yeri başta yazar."));
    parser.addPositionalArgument(QStringLiteral("numara"),
        QStringLiteral("Kart numarası, 1 ile %1 arası; birden çok numara verilebilir.").arg(kLastCardNumber));
    if (!parser.parse(arguments))
        return kExitSuccess;

    const QStringList texts = parser.positionalArguments();
    if (texts.isEmpty())
        throw UsageError("Gösterilecek kartın numarasını yazın.");
    std::vector<CardNumber> numbers;
    // The numbers are checked in the order given, and the first bad one throws with its own
    // message.
    for (const QString &text : texts)
        numbers.push_back(cardNumberArgument(text));

    QString shown;
    for (CardNumber number : numbers) {
        const Card card = CardCursor::card(number);
        // A newline goes only between cards, not before the first one.
        if (!shown.isEmpty())
            shown += u'\n';
        shown += cardHeading(card) + u'\n' + cardGrid(card);
    }
    printOut(shown);
    return kExitSuccess;
}

} // namespace zarneko
