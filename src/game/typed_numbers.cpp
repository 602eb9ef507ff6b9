// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "game/typed_numbers.h"

#include "card/card_cursor.h"
#include "game/game_numbers.h"
#include "game/input_error.h"

#include <algorithm>

namespace zarneko {

namespace {

// One above every card number: readDigits stops growing a value here, so any longer string of
// digits reads as this single value, which both range checks then refuse.
constexpr std::int64_t kTooLarge = kLastCardNumber + 1;

// Keeps each refusal to one line; the InputError carries the message the window shows.
[[noreturn]] void reject(const QString &message)
{
    throw InputError(message);
}

} // namespace

std::optional<std::int64_t> readDigits(QStringView text)
{
    // Only ASCII digits count, so a sign, a decimal point or a space inside the text gives no
    // value.
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    std::int64_t value = 0;
    for (QChar c : text)
        value = std::min(value * 10 + (c.unicode() - u'0'), kTooLarge);
    return value;
}

namespace {

// A number typed into a field, spaces around it allowed; the messages say
// what to type when the field is empty or holds something else (%1).
struct TypedNumber
{
    // Trimmed first, so "  7 " reads as 7 and a field of only spaces counts as empty; whenNoNumber
    // is shown with the trimmed text.
    TypedNumber(const QString &typedText, const QString &whenEmpty, const QString &whenNoNumber)
        : text(typedText.trimmed())
    {
        if (text.isEmpty())
            reject(whenEmpty);
        const std::optional<std::int64_t> digits = readDigits(text);
        if (!digits)
            reject(whenNoNumber.arg(text));
        value = *digits;
    }

    QString text;
    std::int64_t value = 0;
};

} // namespace

int calledNumberFromText(const QString &text)
{
    const TypedNumber typed(text, QStringLiteral("Torbadan çekilen sayıyı yazın ya da \"Sayı çek\" ile çekin."),
        QStringLiteral("\"%1\" bir sayı değil; 1 ile 90 arasında bir sayı yazın."));
    // The message quotes the typed text, not the capped value, so an overlong entry is shown as it
    // was typed.
    if (typed.value < kLowestNumber || typed.value > kHighestNumber)
        reject(QStringLiteral("Sayılar 1 ile 90 arasındadır; \"%1\" çekilemez.").arg(typed.text));
    return int(typed.value);
}

CardNumber cardNumberFromText(const QString &text)
{
    const TypedNumber typed(text, QStringLiteral("Denetlenecek kartın numarasını yazın."),
        QStringLiteral("\"%1\" bir kart numarası değil."));
    // A capped value is kTooLarge, above kLastCardNumber, so any overlong entry ends here.
    if (typed.value < kFirstCardNumber || typed.value > kLastCardNumber)
        reject(
            QStringLiteral("Kart numaraları 1 ile %1 arasındadır; \"%2\" yok.").arg(kLastCardNumber).arg(typed.text));
    return typed.value;
}

} // namespace zarneko
