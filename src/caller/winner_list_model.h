// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "game/game_state.h"

#include <QAbstractListModel>

namespace zarneko {

// The winners of one stage as a list for a view: "Kart 1234 · 17. sayıda",
// the first winners starred, on gold. It reads the game's own list, so a million
// winners cost the view nothing until they are scrolled into sight.
class WinnerListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // Beside the text: the card number, the call and whether the row is a
    // first winner's, for views that word the row themselves.
    enum Role { CardRole = Qt::UserRole, CallRole, FirstRole };

    WinnerListModel(Stage stage, QObject *parent = nullptr);

    // After every change of the game, or a new game (null: no game).
    void follow(const GameState *game);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    Stage m_stage;
    const GameState *m_game = nullptr;
    int m_rows = 0;
};

} // namespace zarneko
