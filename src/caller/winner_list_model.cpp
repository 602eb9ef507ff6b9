// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/winner_list_model.h"

#include "caller/caller_colours.h"

#include <QColor>

namespace zarneko {

WinnerListModel::WinnerListModel(Stage stage, QObject *parent)
    : QAbstractListModel(parent)
    , m_stage(stage)
{ }

void WinnerListModel::follow(const GameState *game)
{
    // A null game counts as zero rows.
    const int rows = game ? int(game->winners(m_stage).size()) : 0;
    // A different game, or none, resets the whole model, since the rows shown belong to the old
    // list.
    if (game != m_game) {
        beginResetModel();
        m_game = game;
        m_rows = rows;
        endResetModel();
    } else if (rows > m_rows) {
        // Calls only add winners at the end, and taking one back removes them there.
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        // The count changes between begin and end, so views read the new count only once
        // endInsertRows runs: going from 3 rows to 5 inserts rows 3 and 4.
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        // Going from 5 rows to 3 removes rows 3 and 4, the last ones.
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
}

int WinnerListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the root has rows.
    return parent.isValid() ? 0 : m_rows;
}

QVariant WinnerListModel::data(const QModelIndex &index, int role) const
{
    // m_rows is the count last reported to views, so rows past it are refused even if the game's
    // list has already grown.
    if (!m_game || !index.isValid() || index.row() >= m_rows)
        return {};
    const Winner &winner = m_game->winners(m_stage)[std::size_t(index.row())];
    // First winners get the star, the gold background and black text.
    const bool first = m_game->isFirstWinner(m_stage, winner);
    switch (role) {
    case Qt::DisplayRole:
        // For card 1234 at call 17, a first winner reads "★ Kart 1234 · 17. sayıda".
        return QStringLiteral("%1Kart %2 · %3. sayıda")
            .arg(first ? QStringLiteral("★ ") : QString())
            .arg(winner.card)
            .arg(winner.call);
    case CardRole:
        // Widened to qint64 because card numbers go past 32 bits.
        return qint64(winner.card);
    case CallRole:
        return winner.call;
    case FirstRole:
        return first;
    case Qt::BackgroundRole:
        return first ? QVariant(kGold) : QVariant();
    case Qt::ForegroundRole:
        return first ? QVariant(QColor(Qt::black)) : QVariant();
    default:
        return {};
    }
}

} // namespace zarneko
