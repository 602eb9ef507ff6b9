// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "game/cards_in_play.h"

#include "card/card_cursor.h"
#include "game/input_error.h"
#include "game/typed_numbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace zarneko {

namespace {

[[noreturn]] void reject(const QString &message)
{
    throw InputError(message);
}

// One card number of an item; `item` is the whole item, for the message.
CardNumber readCardNumber(QStringView digits, const QString &item)
{
    const std::optional<std::int64_t> value = readDigits(digits);
    if (!value)
        reject(QStringLiteral("\"%1\" bir kart numarası ya da aralığı değil. Kart numaralarını ve aralıkları virgülle "
                              "ya da noktalı virgülle ayırın, örneğin 1-400, 801-1200.")
                   .arg(item));
    if (*value > kLastCardNumber)
        reject(QStringLiteral("En büyük kart numarası %1; \"%2\" oyunda olamaz.").arg(kLastCardNumber).arg(item));
    if (*value < kFirstCardNumber)
        reject(QStringLiteral("Kart numaraları 1'den başlar; \"%1\" oyunda olamaz.").arg(item));
    return *value;
}

CardRange readRange(const QString &item)
{
    // A hyphen or the en dash that word processors put between numbers.
    const auto dashAt = std::find_if(item.begin(), item.end(), [](QChar c) { return c == u'-' || c == u'\u2013'; });
    if (dashAt == item.end()) {
        const CardNumber number = readCardNumber(item, item);
        return {number, number};
    }
    const qsizetype dash = dashAt - item.begin();
    const CardRange range {readCardNumber(QStringView(item).left(dash).trimmed(), item),
        readCardNumber(QStringView(item).mid(dash + 1).trimmed(), item)};
    if (range.first > range.last)
        reject(QStringLiteral("\"%1\" aralığı büyük numarayla başlıyor; küçüğü önce yazın: %2-%3.")
                   .arg(item)
                   .arg(range.last)
                   .arg(range.first));
    return range;
}

} // namespace

CardsInPlay CardsInPlay::parse(const QString &text)
{
    if (text.trimmed().isEmpty())
        reject(QStringLiteral("Oyundaki kartları yazın, örneğin 1-400, 801-1200."));
    CardsInPlay cards;
    for (const QString &part : text.split(QRegularExpression(QStringLiteral("[,;]")))) {
        const QString item = part.trimmed();
        if (item.isEmpty())
            reject(QStringLiteral("Virgüller arasında bir kart numarası ya da aralık eksik; örneğin 1-400, 801-1200 "
                                  "yazın."));
        cards.m_ranges.push_back(readRange(item));
    }
    std::sort(cards.m_ranges.begin(), cards.m_ranges.end(),
        [](const CardRange &a, const CardRange &b) { return a.first < b.first; });

    std::int64_t total = 0;
    for (std::size_t i = 0; i < cards.m_ranges.size(); ++i) {
        const CardRange &range = cards.m_ranges[i];
        // Sorted by their first cards, ranges overlap exactly when one starts
        // before the one before it ends.
        if (i > 0 && range.first <= cards.m_ranges[i - 1].last)
            reject(QStringLiteral("\"%1\" ile \"%2\" aralıkları çakışıyor; bir kart oyunda bir kez olabilir.")
                       .arg(CardsInPlay::rangeText(cards.m_ranges[i - 1]), CardsInPlay::rangeText(range)));
        total += range.count();
        if (total > kMostCardsInPlay) {
            std::int64_t all = total;
            for (std::size_t j = i + 1; j < cards.m_ranges.size(); ++j)
                all += cards.m_ranges[j].count();
            const QLocale turkish(QLocale::Turkish);
            reject(QStringLiteral("En çok %1 kart oyunda olabilir; yazılan aralıklarda %2 kart var.")
                       .arg(turkish.toString(kMostCardsInPlay), turkish.toString(all)));
        }
    }
    cards.m_firstIndex.reserve(cards.m_ranges.size());
    for (const CardRange &range : cards.m_ranges) {
        cards.m_firstIndex.push_back(cards.m_count);
        cards.m_count += std::int32_t(range.count());
    }
    return cards;
}

CardNumber CardsInPlay::cardNumber(std::int32_t index) const
{
    const auto after = std::upper_bound(m_firstIndex.begin(), m_firstIndex.end(), index);
    const auto i = std::size_t(after - m_firstIndex.begin()) - 1;
    return m_ranges[i].first + (index - m_firstIndex[i]);
}

std::optional<std::int32_t> CardsInPlay::indexOf(CardNumber cardNumber) const
{
    const auto after = std::upper_bound(m_ranges.begin(), m_ranges.end(), cardNumber,
        [](CardNumber number, const CardRange &range) { return number < range.first; });
    if (after == m_ranges.begin())
        return std::nullopt;
    const auto i = std::size_t(after - m_ranges.begin()) - 1;
    if (cardNumber > m_ranges[i].last)
        return std::nullopt;
    return m_firstIndex[i] + std::int32_t(cardNumber - m_ranges[i].first);
}

QString CardsInPlay::rangeText(const CardRange &range)
{
    if (range.first == range.last)
        return QString::number(range.first);
    return QStringLiteral("%1-%2").arg(range.first).arg(range.last);
}

QString CardsInPlay::text() const
{
    QStringList parts;
    parts.reserve(qsizetype(m_ranges.size()));
    for (const CardRange &range : m_ranges)
        parts << rangeText(range);
    return parts.join(QStringLiteral(", "));
}

} // namespace zarneko
