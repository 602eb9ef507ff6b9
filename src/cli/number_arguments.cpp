// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "cli/number_arguments.h"

#include "card/card.h"
#include "cli/usage_error.h"
#include "game/game_numbers.h"
#include "game/typed_numbers.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace zarneko {

namespace {

// Every bad argument goes through here, so each check below is one statement and the caller gets a
// UsageError, which ends the program with status 2.
[[noreturn]] void reject(const QString &message)
{
    throw UsageError(message);
}

// True only for a minus sign followed by text that readDigits accepts, such as "-5". A lone "-" or
// "-x" gives false, so those get the not-a-number message instead of the sign message.
bool looksNegative(const QString &text)
{
    return text.size() > 1 && text.front() == u'-' && readDigits(QStringView(text).mid(1));
}

} // namespace

// The checks run in a fixed order so each input gets the most fitting message: empty text first,
// then a sign ("-5"), then anything that is not digits ("12a"), then the range. For example, "0"
// passes readDigits and stops at the lower bound, and a number past kLastCardNumber stops at the
// upper one.
CardNumber cardNumberArgument(const QString &text)
{
    const std::optional<std::int64_t> value = readDigits(text);
    if (text.isEmpty())
        reject(QStringLiteral("Kart numarası boş olamaz."));
    if (looksNegative(text))
        reject(QStringLiteral("\"%1\" eksi bir sayı; kart numaraları 1 ile %2 arasındadır.")
                   .arg(text)
                   .arg(kLastCardNumber));
    if (!value)
        reject(QStringLiteral("\"%1\" bir kart numarası değil; yalnız rakam yazın (1 ile %2 arası).")
                   .arg(text)
                   .arg(kLastCardNumber));
    if (*value < kFirstCardNumber)
        reject(QStringLiteral("Kart numarası 0 olamaz; kartlar 1 numaradan başlar."));
    if (*value > kLastCardNumber)
        reject(QStringLiteral("\"%1\" çok büyük; en büyük kart numarası %2.").arg(text).arg(kLastCardNumber));
    return *value;
}

// "abc" gets the not-a-number message. "-3" skips it because looksNegative is true, then fails
// !value and gets the range message, as do "0" and any number above `largest`.
int countArgument(const QString &text, const QString &option, int largest)
{
    const std::optional<std::int64_t> value = readDigits(text);
    if (!value && !looksNegative(text))
        reject(QStringLiteral("%1 için \"%2\" bir sayı değil; 1 ile %3 arasında bir sayı yazın.")
                   .arg(option, text)
                   .arg(largest));
    if (!value || *value < 1 || *value > largest)
        reject(QStringLiteral("%1 1 ile %2 arasında olmalı; \"%3\" olmaz.").arg(option).arg(largest).arg(text));
    // The value is at most `largest`, an int, so the narrowing keeps it whole.
    return int(*value);
}

// Numbers from all arguments go into one list, so a number repeated in a later argument is caught
// too, and the given order is kept. For example, {"5, 7", "9"} gives 5, 7, 9.
std::vector<int> lottoNumbersArgument(const QStringList &texts, const QString &what)
{
    // Runs of commas and whitespace split the text, and empty parts are skipped, so "5,,7" and " 5
    // " need no cleaning.
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    std::vector<int> numbers;
    for (const QString &argument : texts) {
        for (const QString &text : argument.split(separators, Qt::SkipEmptyParts)) {
            const std::optional<std::int64_t> value = readDigits(text);
            if (looksNegative(text))
                reject(QStringLiteral("%1 torbada yok; sayılar 1 ile 90 arasındadır.").arg(text));
            if (!value)
                reject(QStringLiteral("\"%1\" bir sayı değil; 1 ile 90 arasında sayılar yazın.").arg(text));
            if (*value < kLowestNumber || *value > kHighestNumber)
                reject(QStringLiteral("%1 torbada yok; sayılar 1 ile 90 arasındadır.").arg(text));
            if (std::find(numbers.begin(), numbers.end(), int(*value)) != numbers.end())
                reject(QStringLiteral("%1 iki kez yazılmış; her sayı bir kez yazılır.").arg(text));
            numbers.push_back(int(*value));
        }
    }
    // Reached when no argument was given or the arguments held only separators, such as ",".
    if (numbers.empty())
        reject(QStringLiteral("%1 yok.").arg(what));
    return numbers;
}

} // namespace zarneko
