// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/connection_guard.h"

#include <QTcpSocket>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace zarneko {

namespace {

// A closing connection waits this long after its answer is out for the
// other side to close first, reading what it still sends: closing on unread
// bytes would reset the connection and could lose the answer.
constexpr std::chrono::milliseconds kLinger {500};
// And no longer than this for an answer the other side does not read.
constexpr std::chrono::milliseconds kLongestClose {5'000};
// A refused connection is answered when its request has come, or after this.
constexpr std::chrono::milliseconds kRefusalWait {500};

QByteArray plainAnswer(const char *status, const QString &text, const QByteArray &extraHeaders = {})
{
    const QByteArray body = text.toUtf8() + '\n';
    return "HTTP/1.1 " + QByteArray(status)
        + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n"
        + extraHeaders + "Cache-Control: no-store\r\nConnection: close\r\n\r\n" + body;
}

// Each connection is an open file: the system's usual allowance of 1024
// would end the page's room long before its limit.
void allowOpenFiles(rlim_t wanted)
{
#ifdef Q_OS_UNIX
    rlimit files {};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur >= wanted)
        return;
    files.rlim_cur = files.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, files.rlim_max);
    setrlimit(RLIMIT_NOFILE, &files);
#endif
}

} // namespace

ConnectionGuard::ConnectionGuard(ConnectionLimits limits, QObject *parent)
    : QTcpServer(parent)
    , m_limits(limits)
{
    // The connections held, as many refused meanwhile, and for the rest of
    // the program (and a test's clients in the same process).
    allowOpenFiles(rlim_t(4) * rlim_t(m_limits.mostConnections) + 1024);
    // A room of players that open the page at once are all let in: with
    // the usual queue of 50, the system would make the rest wait seconds.
    setListenBacklogSize(m_limits.mostConnections);
    m_clock.start();
    // Every connection is checked a few times within its idle time.
    m_sweep.setInterval(std::max(std::chrono::milliseconds(10), m_limits.idleTime / 4));
    connect(&m_sweep, &QTimer::timeout, this, &ConnectionGuard::closeIdle);
    m_sweep.start();
    // Out of file descriptors or memory, the server stops taking
    // connections; it takes them again once some have closed.
    connect(this, &QTcpServer::acceptError, this, [this] {
        QTimer::singleShot(std::chrono::milliseconds(200), this, [this] {
            if (isListening())
                resumeAccepting();
        });
    });
}

ConnectionGuard::~ConnectionGuard()
{
    // The sockets are children and go with the server; their signals must
    // not reach a guard half destroyed.
    for (QTcpSocket *socket : findChildren<QTcpSocket *>())
        socket->disconnect(this);
}

void ConnectionGuard::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    if (m_connections.size() >= m_limits.mostConnections) {
        refuse(socket);
        return;
    }
    m_connections.insert(socket, Connection {socket, 0, m_clock.elapsed(), false});
    // Connected before the HTTP server's own: the guard sees each chunk
    // before the server reads it.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    connect(socket, &QObject::destroyed, this, [this, socket] { m_connections.remove(socket); });
    addPendingConnection(socket);
}

bool ConnectionGuard::requestRead(QTcpSocket *socket)
{
    const auto connection = m_connections.find(socket);
    if (connection == m_connections.end())
        return false;
    if (socket->bytesToWrite() > m_limits.mostQueued) {
        // Closed once the HTTP server is done with this chunk; it reads no
        // more of it.
        m_connections.erase(connection);
        disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
        QMetaObject::invokeMethod(socket, &QTcpSocket::abort, Qt::QueuedConnection);
        return false;
    }
    connection->received = 0;
    connection->lastRequestAt = m_clock.elapsed();
    return true;
}

void ConnectionGuard::keepListening(QTcpSocket *socket)
{
    const auto connection = m_connections.find(socket);
    if (connection == m_connections.end())
        return;
    connection->listening = true;
    connection->received = 0;
    // What comes now is no request: the HTTP server reads none of it.
    disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
}

bool ConnectionGuard::send(QTcpSocket *socket, const QByteArray &bytes)
{
    if (socket->state() != QAbstractSocket::ConnectedState)
        return false;
    if (socket->bytesToWrite() + bytes.size() > m_limits.mostQueued) {
        socket->abort();
        return false;
    }
    socket->write(bytes);
    return true;
}

void ConnectionGuard::onReadyRead(QTcpSocket *socket)
{
    const auto connection = m_connections.find(socket);
    if (connection == m_connections.end())
        return;
    if (connection->listening) {
        connection->received += socket->readAll().size();
        if (connection->received > m_limits.largestRequest)
            socket->abort();
        return;
    }
    // The HTTP server reads all there is after this, so each byte is
    // counted once.
    connection->received += socket->bytesAvailable();
    if (connection->received <= m_limits.largestRequest)
        return;
    m_connections.erase(connection);
    // The HTTP server reads nothing more of it.
    disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    answerAndClose(socket,
        plainAnswer("431 Request Header Fields Too Large",
            QStringLiteral("İstek çok büyük: oyuncu sayfası yalnızca kısa adresleri yanıtlar.")));
}

void ConnectionGuard::closeIdle()
{
    const qint64 now = m_clock.elapsed();
    QList<QPointer<QTcpSocket>> idle;
    for (auto c = m_connections.begin(); c != m_connections.end();) {
        if (!c->socket) { // gone without a word
            c = m_connections.erase(c);
            continue;
        }
        if (!c->listening && now - c->lastRequestAt > m_limits.idleTime.count())
            idle << c->socket;
        ++c;
    }
    for (const QPointer<QTcpSocket> &socket : idle)
        if (socket)
            socket->abort();
}

void ConnectionGuard::answerAndClose(QTcpSocket *socket, const QByteArray &answer)
{
    connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    const auto close = [socket] {
        socket->abort();
        socket->deleteLater();
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, [socket, close] {
        if (socket->bytesToWrite() == 0)
            QTimer::singleShot(kLinger, socket, close);
    });
    QTimer::singleShot(kLongestClose, socket, close);
    socket->write(answer);
}

void ConnectionGuard::refuse(QTcpSocket *socket)
{
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // A flood of refusals is not answered at all.
    if (m_refusing >= m_limits.mostConnections) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++m_refusing;
    connect(socket, &QObject::destroyed, this, [this] { --m_refusing; });
    auto *wait = new QTimer(socket);
    wait->setSingleShot(true);
    const auto answer = [this, socket, wait] {
        wait->stop();
        disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
        socket->readAll();
        answerAndClose(socket,
            plainAnswer("503 Service Unavailable",
                QStringLiteral("Oyuncu sayfasında şu anda yer yok; biraz sonra yeniden deneyin."),
                "Retry-After: 10\r\n"));
    };
    connect(socket, &QTcpSocket::readyRead, this, answer);
    connect(wait, &QTimer::timeout, this, answer);
    wait->start(kRefusalWait);
}

} // namespace zarneko
