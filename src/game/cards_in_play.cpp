// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "game/cards_in_play.h"

#include "game/input_error.h"
#include "game/typed_numbers.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace zarneko {

namespace {

[[noreturn]] void reject(const QString &message)
{
    throw InputError(message);
}

// One card number of an item; `item` is the whole item, for the message.
CardNumber readCardNumber(QStringView digits, QStringView item)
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

CardRange readRange(QStringView item)
{
    // A hyphen or the en dash that word processors put between numbers.
    const auto dashAt = std::find_if(item.begin(), item.end(), [](QChar c) { return c == u'-' || c == u'\u2013'; });
    if (dashAt == item.end()) {
        const CardNumber number = readCardNumber(item, item);
        return {number, number};
    }
    const qsizetype dash = dashAt - item.begin();
    const CardRange range {
        readCardNumber(item.left(dash).trimmed(), item), readCardNumber(item.mid(dash + 1).trimmed(), item)};
    if (range.first > range.last)
        reject(QStringLiteral("\"%1\" aralığı büyük numarayla başlıyor; küçüğü önce yazın: %2-%3.")
                   .arg(item)
                   .arg(range.last)
                   .arg(range.first));
    return range;
}

// A source of cards in play while they are put together: a typed range, or
// a printed run (`run` its index among the printed runs).
struct Piece
{
    CardRange range;
    std::int32_t printed = CardRange::kFixedSeries;
    QString name;
};

// A printed run as it can be in play: whole sets within the series.
void requireSound(const PrintedRun &run)
{
    const RunOrigin &origin = run.origin;
    if (origin.sets < 1 || origin.firstCard < kFirstCardNumber || firstCardOfSet(origin.firstCard) != origin.firstCard
        || origin.sets > (kLastCardNumber - origin.firstCard + 1) / kSlotsPerSet)
        reject(QStringLiteral("%1: kayıttaki kart numaraları geçersiz (%2 numaralı karttan %3 set).")
                   .arg(run.name)
                   .arg(origin.firstCard)
                   .arg(origin.sets));
}

// Whether run `inner`, within run `outer`, is a part of it with the same
// cards: the same sheets printed and saved, or some of its pages printed.
bool samePart(const RunOrigin &outer, const RunOrigin &inner)
{
    return inner.firstCard >= outer.firstCard && inner.lastCard() <= outer.lastCard()
        && outer.part((inner.firstCard - outer.firstCard) / kSlotsPerSet, inner.sets) == inner;
}

} // namespace

CardsInPlay CardsInPlay::parse(const QString &text)
{
    if (text.trimmed().isEmpty())
        reject(QStringLiteral("Oyundaki kartları yazın, örneğin 1-400, 801-1200."));
    CardsInPlay cards;
    // The items between commas or semicolons, read where they stand: a list
    // of a million numbers is not copied a million times.
    const QStringView all(text);
    for (qsizetype start = 0; start <= all.size();) {
        qsizetype end = start;
        while (end < all.size() && all[end] != u',' && all[end] != u';')
            ++end;
        const QStringView item = all.mid(start, end - start).trimmed();
        if (item.isEmpty())
            reject(QStringLiteral("Virgüller arasında bir kart numarası ya da aralık eksik; örneğin 1-400, 801-1200 "
                                  "yazın."));
        cards.m_ranges.push_back(readRange(item));
        start = end + 1;
    }
    std::sort(cards.m_ranges.begin(), cards.m_ranges.end(),
        [](const CardRange &a, const CardRange &b) { return a.first < b.first; });
    // Sorted by their first cards, ranges overlap exactly when one starts
    // before the one before it ends.
    for (std::size_t i = 1; i < cards.m_ranges.size(); ++i)
        if (cards.m_ranges[i].first <= cards.m_ranges[i - 1].last)
            reject(QStringLiteral("\"%1\" ile \"%2\" aralıkları çakışıyor; bir kart oyunda bir kez olabilir.")
                       .arg(CardsInPlay::rangeText(cards.m_ranges[i - 1]), CardsInPlay::rangeText(cards.m_ranges[i])));
    cards.countCards(QStringLiteral("yazılan aralıklarda"));
    return cards;
}

CardsInPlay CardsInPlay::of(const QString &typed, const std::vector<PrintedRun> &printed)
{
    if (printed.empty())
        return parse(typed);
    std::vector<Piece> pieces;
    if (!typed.trimmed().isEmpty())
        for (const CardRange &range : parse(typed).m_ranges)
            pieces.push_back({range, CardRange::kFixedSeries, QStringLiteral("yazılan %1").arg(rangeText(range))});
    for (std::size_t i = 0; i < printed.size(); ++i) {
        const PrintedRun &run = printed[i];
        requireSound(run);
        pieces.push_back({{run.origin.firstCard, run.origin.lastCard()},
            run.fixedSeries ? CardRange::kFixedSeries : std::int32_t(i), run.name});
    }
    // A piece that holds another comes first, so that it is the one reached;
    // pieces alike stay in the order given.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) {
        return a.range.first != b.range.first ? a.range.first < b.range.first : a.range.last > b.range.last;
    });

    CardsInPlay cards;
    // The piece that reaches furthest of those so far: any later piece that
    // overlaps an earlier one overlaps it too. Pieces of the fixed series
    // that overlap are one range, named after the one reaching furthest.
    std::optional<Piece> reach;
    for (const Piece &piece : pieces) {
        if (reach && piece.range.first <= reach->range.last) {
            if (piece.printed == CardRange::kFixedSeries && reach->printed == CardRange::kFixedSeries) {
                if (piece.range.last > reach->range.last) {
                    reach->range.last = cards.m_ranges.back().last = piece.range.last;
                    reach->name = piece.name;
                }
                continue;
            }
            if (piece.printed != CardRange::kFixedSeries && reach->printed != CardRange::kFixedSeries
                && samePart(printed[std::size_t(reach->printed)].origin, printed[std::size_t(piece.printed)].origin))
                continue;
            reject(QStringLiteral("Kart %1 iki kez seçildi: %2 ve %3. Bu numaralarda iki ayrı kart var; bir numara "
                                  "oyunda tek bir kartın olabilir: birini seçimden çıkarın.")
                       .arg(piece.range.first == std::min(piece.range.last, reach->range.last)
                               ? QString::number(piece.range.first)
                               : QStringLiteral("%1–%2")
                                     .arg(piece.range.first)
                                     .arg(std::min(piece.range.last, reach->range.last)),
                           reach->name, piece.name));
        }
        reach = piece;
        CardRange range = piece.range;
        if (piece.printed != CardRange::kFixedSeries) {
            range.run = std::int32_t(cards.m_runs.size());
            cards.m_runs.push_back(printed[std::size_t(piece.printed)]);
        }
        cards.m_ranges.push_back(range);
    }
    cards.countCards(QStringLiteral("seçilen kartlarda"));
    return cards;
}

void CardsInPlay::countCards(const QString &source)
{
    std::int64_t total = 0;
    for (const CardRange &range : m_ranges)
        total += range.count();
    if (total > kMostCardsInPlay) {
        const QLocale turkish(QLocale::Turkish);
        reject(QStringLiteral("En çok %1 kart oyunda olabilir; %2 %3 kart var.")
                   .arg(turkish.toString(kMostCardsInPlay), source, turkish.toString(total)));
    }
    m_firstIndex.reserve(m_ranges.size());
    for (const CardRange &range : m_ranges) {
        m_firstIndex.push_back(m_count);
        m_count += std::int32_t(range.count());
    }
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
    return rangesText(true);
}

QString CardsInPlay::numbersText() const
{
    return rangesText(false);
}

QString CardsInPlay::rangesText(bool fixedSeriesOnly) const
{
    QStringList parts;
    parts.reserve(qsizetype(m_ranges.size()));
    for (const CardRange &range : m_ranges)
        if (!fixedSeriesOnly || range.fixedSeries())
            parts << rangeText(range);
    return parts.join(QStringLiteral(", "));
}

} // namespace zarneko
