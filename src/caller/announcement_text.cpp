// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/announcement_text.h"

#include <QLocale>

namespace zarneko {

namespace {

// Cards named on a banner line: more would not stay readable across a room.
constexpr int kNamedOnBanner = 4;

} // namespace

// Names at most `named` cards, counts the rest: six winners with named 4 give "Kart a, b, c, d ve
// 2 kart daha".
QString namedCards(std::span<const Winner> winners, int named)
{
    QStringList cards;
    for (const Winner &winner : winners.first(std::min(winners.size(), std::size_t(named))))
        cards << QString::number(winner.card);
    QString text = QStringLiteral("Kart ") + cards.join(QStringLiteral(", "));
    // The remainder goes through the Turkish locale, so 1250 is written "1.250".
    if (winners.size() > std::size_t(named))
        text += QStringLiteral(" ve %1 kart daha")
                    .arg(QLocale(QLocale::Turkish).toString(qint64(winners.size()) - named));
    return text;
}

QString shoutOf(const Announcement &announcement)
{
    // Any announcement that is not the first of its stage gets the same repeat cry, whatever its
    // stage.
    if (!announcement.first)
        return QStringLiteral("Bir tombala daha!");
    return stageTitle(announcement.stage) + u'!';
}

QStringList announcementLines(const GameState *game)
{
    QStringList lines;
    if (!game)
        return lines;
    // Each line is the shout uppercased by Turkish rules, at most four named cards and the call
    // number; the no-break space keeps the number with "sayıda". No game gives no lines.
    const QLocale turkish(QLocale::Turkish);
    for (const Announcement &announcement : game->announcements())
        lines << QStringLiteral("%1 %2 · %3.\u00a0sayıda")
                     .arg(turkish.toUpper(shoutOf(announcement)), namedCards(announcement.winners, kNamedOnBanner))
                     .arg(announcement.call);
    return lines;
}

QString callCountText(const GameState *game)
{
    // No game counts as zero calls; what is left is kHighestNumber minus the calls made.
    const std::size_t calls = game ? game->calls().size() : 0;
    if (calls == 0)
        return QStringLiteral("Henüz sayı çekilmedi");
    return QStringLiteral("%1 sayı çekildi, %2 kaldı").arg(calls).arg(std::size_t(kHighestNumber) - calls);
}

QString stageTitle(Stage stage)
{
    const QString name = stageName(stage);
    // Turkish capitals: "ikinci" becomes "İkinci".
    return QLocale(QLocale::Turkish).toUpper(name.left(1)) + name.mid(1);
}

QString winnersTitle(Stage stage, std::size_t count)
{
    // The count is written with Turkish thousands separators.
    return QStringLiteral("%1: %2 kart").arg(stageTitle(stage), QLocale(QLocale::Turkish).toString(qulonglong(count)));
}

QString stagesReachedText(const std::array<int, kStages.size()> &stageCalls)
{
    // stageCalls is indexed by stage value minus one; a zero there means not reached and is left
    // out, the others follow kStages' order.
    QStringList reached;
    for (Stage stage : kStages)
        if (const int call = stageCalls[std::size_t(stage) - 1])
            reached << QStringLiteral("%1 %2. sayıda").arg(stageName(stage)).arg(call);
    return reached.join(QStringLiteral(", "));
}

} // namespace zarneko
