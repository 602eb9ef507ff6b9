// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "caller/connection_guard.h"
#include "caller/listen_address.h"
#include "caller/players_pages.h"

#include <QAbstractHttpServer>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

namespace zarneko {

class GameState;

// The game the page shows, asked for at every answer: none before the first
// "Yeni oyun".
using GameSource = std::function<const GameState *()>;

// The players' page on the local network, while it is switched on: the
// board at "/", a card at "/kart/N", the game as data at "/state.json", and
// the game's changes as they happen at "/events" (server-sent events). It
// only reads the game: no request changes anything. Everything runs on the
// window's thread, and nothing waits for the network: answers and changes
// are queued per connection and written by the event loop. Destroying it
// closes every connection.
class PlayersServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    // How often a listening page is sent a comment, so that the network
    // keeps an idle connection open and a dead one is found.
    static constexpr std::chrono::seconds kKeepAlive {15};

    // Listens at once. Throws ProgramError with a Turkish message when the
    // address or port cannot be used.
    PlayersServer(GameSource game, const ListenAddress &where, ConnectionLimits limits = {}, QObject *parent = nullptr);
    ~PlayersServer() override;

    const ListenAddress &address() const { return m_where; }
    // The port it listens on: the one asked for, or the one the system
    // chose for port 0.
    quint16 port() const;

    // The game changed (a call, an undo, a new game): every listening page
    // is sent the game as it then stands, as soon as the event loop runs.
    void gameChanged();

    // Grows with each change of the game, and from one start of the page
    // to the next: what a page shows is up to date when it has this number.
    quint64 version() const { return m_version; }
    int listenerCount() const { return int(m_listeners.size()); }
    int connectionCount() const { return m_guard->connectionCount(); }

signals:
    void listenersChanged(int count);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Kind
    {
        QByteArray type;
        bool page; // an HTML page, under the pages' security policy
    };
    static const Kind kHtml;
    static const Kind kJson;

    void route(const QHttpServerRequest &request, QTcpSocket *socket);
    void answer(const QHttpServerRequest &request, QTcpSocket *socket, int status, const Kind &kind,
        const QByteArray &body, const std::pair<QByteArray, QByteArray> &extraHeader = {});
    void answerMessage(const QHttpServerRequest &request, QTcpSocket *socket, int status, const QString &title,
        const QString &message);
    void startListening(const QHttpServerRequest &request, QTcpSocket *socket);
    const QByteArray &gamePart();
    const QByteArray &gameEvent();
    void sendToListeners(const QByteArray &bytes);

    GameSource m_game;
    ListenAddress m_where;
    PlayersPages m_pages;
    ConnectionGuard *m_guard;
    std::vector<QTcpSocket *> m_listeners;
    quint64 m_version;
    // The part of the board page and the event every listener is sent, made
    // once per version.
    QByteArray m_gamePart;
    quint64 m_gamePartVersion = 0;
    QByteArray m_event;
    quint64 m_eventVersion = 0;
    QTimer m_send;
    QTimer m_keepAlive;
};

} // namespace zarneko
