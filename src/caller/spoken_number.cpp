// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/spoken_number.h"

#include "caller/announcement_text.h"

#include <QStringList>

#include <array>

namespace zarneko {

namespace {

// Index 0 is empty so that a zero digit adds no word.
constexpr std::array<const char *, 10> kOnes {"", "bir", "iki", "üç", "dört", "beş", "altı", "yedi", "sekiz", "dokuz"};
constexpr std::array<const char *, 10> kTens {
    "", "on", "yirmi", "otuz", "kırk", "elli", "altmış", "yetmiş", "seksen", "doksan"};

} // namespace

QString spokenNumber(int number)
{
    QStringList words;
    // number / 10 indexes kTens, so the number must be 0 to 99. Tens come first and an empty word
    // is left out: 45 gives "kırk beş", 40 gives "kırk", 5 gives "beş".
    if (const char *tens = kTens[std::size_t(number / 10)]; *tens)
        words << QString::fromUtf8(tens);
    if (const char *ones = kOnes[std::size_t(number % 10)]; *ones)
        words << QString::fromUtf8(ones);
    return words.join(u' ');
}

QString spokenCall(int number, const std::vector<Announcement> &announcements)
{
    QString text = spokenNumber(number);
    // Each announcement follows after ". " in the given order; with none, the text is the number's
    // words alone.
    for (const Announcement &announcement : announcements)
        text += QStringLiteral(". ") + shoutOf(announcement);
    return text;
}

} // namespace zarneko
