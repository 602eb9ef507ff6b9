// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

// A plain client for the players' page tests: one TCP connection on the
// loopback address, bytes written as given (hostile ones too), everything
// received kept. It reads the answers the way the tests need them: the first
// response's status, headers and body, and server-sent events.

#include <QHostAddress>
#include <QList>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace zarneko {

inline constexpr int kWaitMs = 10'000;

struct HttpAnswer
{
    int status = 0; // 0: no whole answer
    QByteArray head;
    QByteArray body;

    QByteArray header(const QByteArray &name) const
    {
        for (const QByteArray &line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
};

struct ServerEvent
{
    QByteArray id;
    QByteArray name;
    QByteArray data; // the data lines joined with line breaks, as a browser does
};

class RawConnection
{
public:
    explicit RawConnection(quint16 port)
        : m_socket(std::make_unique<QTcpSocket>())
    {
        QObject::connect(m_socket.get(), &QTcpSocket::readyRead, [this] { m_received += m_socket->readAll(); });
        m_socket->connectToHost(QHostAddress::LocalHost, port);
    }

    QTcpSocket &socket() { return *m_socket; }
    const QByteArray &received() const { return m_received; }

    bool connected()
    {
        return QTest::qWaitFor([this] { return m_socket->state() == QAbstractSocket::ConnectedState; }, kWaitMs);
    }
    void send(const QByteArray &bytes) { m_socket->write(bytes); }
    // A GET request as a browser sends it, with the connection kept.
    void get(const QByteArray &path)
    {
        send("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: zarneko-test\r\nAccept: */*\r\n\r\n");
    }
    bool closed() const { return m_socket->state() == QAbstractSocket::UnconnectedState; }
    bool waitClosed()
    {
        return QTest::qWaitFor([this] { return closed(); }, kWaitMs);
    }

    // The first response, once it is whole.
    HttpAnswer answer() const
    {
        HttpAnswer answer;
        const qsizetype end = m_received.indexOf("\r\n\r\n");
        if (end < 0)
            return answer;
        answer.head = m_received.left(end);
        answer.body = m_received.mid(end + 4);
        const QByteArray length = answer.header("Content-Length");
        if (!length.isEmpty() && answer.body.size() < length.toLongLong())
            return answer;
        if (!length.isEmpty())
            answer.body.truncate(length.toLongLong());
        const QList<QByteArray> status = answer.head.left(answer.head.indexOf('\r')).split(' ');
        answer.status = status.size() > 1 ? status[1].toInt() : 0;
        return answer;
    }
    bool waitAnswer()
    {
        return QTest::qWaitFor([this] { return answer().status != 0; }, kWaitMs);
    }

    // The events received so far on a stream of server-sent events.
    QList<ServerEvent> events() const
    {
        QList<ServerEvent> events;
        const qsizetype start = m_received.indexOf("\r\n\r\n");
        if (start < 0)
            return events;
        const QByteArray stream = m_received.mid(start + 4);
        qsizetype from = 0;
        for (qsizetype end = stream.indexOf("\n\n", from); end >= 0; end = stream.indexOf("\n\n", from)) {
            ServerEvent event;
            QList<QByteArray> data;
            for (const QByteArray &line : stream.mid(from, end - from).split('\n')) {
                if (line.startsWith("id: "))
                    event.id = line.mid(4);
                else if (line.startsWith("event: "))
                    event.name = line.mid(7);
                else if (line.startsWith("data: "))
                    data << line.mid(6);
            }
            event.data = data.join('\n');
            if (!event.name.isEmpty())
                events << event;
            from = end + 2;
        }
        return events;
    }
    bool waitEvents(qsizetype count)
    {
        return QTest::qWaitFor([this, count] { return events().size() >= count; }, kWaitMs);
    }

private:
    std::unique_ptr<QTcpSocket> m_socket;
    QByteArray m_received;
};

// One request on a connection of its own, and its answer.
inline HttpAnswer fetch(quint16 port, const QByteArray &path)
{
    RawConnection connection(port);
    connection.get(path);
    connection.waitAnswer();
    return connection.answer();
}

} // namespace zarneko
