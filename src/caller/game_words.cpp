// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/game_words.h"

#include "game/game_numbers.h"

#include <QLocale>
#include <QStringList>

namespace zarneko {

QString stageTitle(Stage stage)
{
    // Only the first character of stageName's text is raised; the rest is kept as it is.
    const QString name = stageName(stage);
    // Turkish capitals: "ikinci" becomes "İkinci".
    return QLocale(QLocale::Turkish).toUpper(name.left(1)) + name.mid(1);
}

QString winnersTitle(Stage stage, std::size_t count)
{
    // The Turkish locale writes the count with dots between thousands.
    return QStringLiteral("%1: %2 kart").arg(stageTitle(stage), QLocale(QLocale::Turkish).toString(qulonglong(count)));
}

QString callCountText(std::size_t calls)
{
    if (calls == 0)
        return QStringLiteral("Henüz sayı çekilmedi");
    return QStringLiteral("%1 sayı çekildi, %2 kaldı").arg(calls).arg(std::size_t(kHighestNumber) - calls);
}

QString stagesReachedText(const std::array<int, kStages.size()> &stageCalls)
{
    QStringList reached;
    for (Stage stage : kStages)
        if (const int call = stageCalls[std::size_t(stage) - 1])
            reached << QStringLiteral("%1 %2. sayıda").arg(stageName(stage)).arg(call);
    return reached.join(QStringLiteral(", "));
}

} // namespace zarneko
