// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include <chrono>

class QTcpSocket;

namespace zarneko {

// What the players' page holds for its players, and no more.
struct ConnectionLimits
{
    // Connections at once; the next ones are answered 503 and closed.
    int mostConnections = 1000;
    // Bytes of one request, head and body: the page's requests take a few
    // hundred. A larger one is answered 431 and closed.
    qint64 largestRequest = 8 * 1024;
    // A connection that completes no request for this long is closed; pages
    // that listen for the game are not.
    std::chrono::milliseconds idleTime {10'000};
    // Bytes waiting to be sent to one connection: a listening page that
    // reads too slowly to take the game's changes is dropped (it reconnects
    // by itself and is sent the game as it then stands), and so is a client
    // that asks again and again without reading the answers.
    qint64 mostQueued = 128 * 1024;
};

// The listening socket of the players' page, bound into Qt's HTTP server: it
// takes every connection first, so that what the HTTP server does not bound
// is bounded here, and nothing a player's phone does can hold up the window
// or the other players. It reads no HTTP: it counts bytes and time, and its
// own answers are whole responses written once.
class ConnectionGuard : public QTcpServer
{
    Q_OBJECT
public:
    explicit ConnectionGuard(ConnectionLimits limits, QObject *parent = nullptr);
    ~ConnectionGuard() override;

    // The HTTP server read a whole request of this connection. False when
    // the connection is closed instead, as earlier answers still wait to be
    // read: the request is not to be answered.
    bool requestRead(QTcpSocket *socket);
    // From now on the connection only listens: it is never idle, what the
    // other side sends is dropped (beyond one request's size it is closed),
    // and what is written to it goes through send().
    void keepListening(QTcpSocket *socket);
    // Queues bytes for a listening connection, to be written by the event
    // loop. A connection whose queue would pass the limit is closed instead;
    // false then, and for one that is closed already.
    bool send(QTcpSocket *socket, const QByteArray &bytes);

    int connectionCount() const { return int(m_connections.size()); }
    const ConnectionLimits &limits() const { return m_limits; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Connection
    {
        QPointer<QTcpSocket> socket;
        qint64 received = 0; // bytes of the request being read
        qint64 lastRequestAt = 0; // on m_clock, milliseconds
        bool listening = false;
    };

    void onReadyRead(QTcpSocket *socket);
    void closeIdle();
    // Writes a whole answer and closes once it is sent, reading and
    // dropping whatever still comes meanwhile, so that the answer is not
    // lost to a reset.
    void answerAndClose(QTcpSocket *socket, const QByteArray &answer);
    void refuse(QTcpSocket *socket);

    ConnectionLimits m_limits;
    QHash<QTcpSocket *, Connection> m_connections;
    int m_refusing = 0;
    QElapsedTimer m_clock;
    QTimer m_sweep;
};

} // namespace zarneko
