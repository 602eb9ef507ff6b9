// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "caller/page_template.h"
#include "game/game_state.h"

#include <QByteArray>
#include <QString>

namespace zarneko {

// The answers of the players' page, made from the game as it stands (none
// before the first "Yeni oyun") and its version, which counts the changes
// the page has followed. Turkish text, UTF-8.
class PlayersPages
{
public:
    // At most this many winners of a stage are named on the board page, and
    // this many listed in /state.json; both give the count of them all.
    static constexpr int kWinnersShown = 20;
    static constexpr int kWinnersListed = 1000;

    struct Answer
    {
        int status;
        QByteArray body;
    };

    // Reads the page's files and draws the card picture once.
    PlayersPages();

    // The part of the board page that follows the game: the last number, the
    // board, the calls in order and the winners. Sent as it is to every page
    // that listens.
    QByteArray game(const GameState *game) const;
    // "/": the board page around that part.
    QByteArray boardPage(const QByteArray &game, quint64 version) const;
    // "/kart/<digits>": the card as printed with the called numbers ringed
    // and the stages it reached; 404 with a message for a card not in play,
    // and for digits that are none.
    Answer cardPage(const GameState *game, QStringView digits, quint64 version) const;
    // A page that only says something, for the answers that are no page.
    QByteArray messagePage(const QString &title, const QString &message) const;
    // "/state.json": the game as data.
    static QByteArray state(const GameState *game, quint64 version);

    // The Content-Security-Policy of the pages: nothing but their own style
    // and script, the card picture within, and questions to their own server.
    const QByteArray &securityPolicy() const { return m_policy; }

private:
    // A whole page around its body: `kind` tells the page's script which
    // page it is in.
    QByteArray page(const char *kind, const QString &title, quint64 version, const QByteArray &body) const;
    QByteArray cardPicture(const GameState &game, const Card &card) const;

    QByteArray m_style;
    QByteArray m_script;
    QByteArray m_policy;
    QByteArray m_blankCard; // a data: address of the card picture without numbers
    PageTemplate m_page;
    PageTemplate m_boardPage;
    PageTemplate m_gamePart;
    PageTemplate m_cardPage;
    PageTemplate m_cardPicture;
    PageTemplate m_messagePage;
};

} // namespace zarneko
