// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/players_server.h"

#include "base/program_error.h"

#include <QDateTime>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>

#include <algorithm>

namespace zarneko {

namespace {

using Status = QHttpServerResponder::StatusCode;

const QByteArray kCardPath = "/kart/";

// The last version any page of this program was sent: a page switched off
// and on again goes on counting from there.
quint64 s_lastVersion = 0;

// Why the page could not start, in the organiser's words.
QString listenFailure(const QTcpServer &server, const ListenAddress &where)
{
    const QString address = where.address == QHostAddress(QHostAddress::Any)
        ? QString::number(where.port)
        : QStringLiteral("%1:%2").arg(where.address.toString()).arg(where.port);
    switch (server.serverError()) {
    case QAbstractSocket::AddressInUseError:
        return QStringLiteral("Oyuncu sayfası açılamadı: %1 portunu başka bir program kullanıyor. Başka bir port "
                              "seçin ya da o programı kapatın.")
            .arg(where.port);
    case QAbstractSocket::SocketAccessError:
        return QStringLiteral("Oyuncu sayfası açılamadı: %1 portunu açma izni yok (1024'ten küçük portlar yönetici "
                              "ister).")
            .arg(where.port);
    case QAbstractSocket::SocketAddressNotAvailableError:
        return QStringLiteral("Oyuncu sayfası açılamadı: %1 adresi bu bilgisayarın değil.")
            .arg(where.address.toString());
    default:
        return QStringLiteral("Oyuncu sayfası %1 adresinde açılamadı: %2").arg(address, server.errorString());
    }
}

// A path that tries to leave its place or hide a character: no page has one.
bool isMalformed(const QByteArray &path)
{
    return path.contains('%') || path.contains("//") || path.contains('\\') || path.contains("/./")
        || path.contains("/../") || path.endsWith("/.") || path.endsWith("/..");
}

} // namespace

const PlayersServer::Kind PlayersServer::kHtml {"text/html; charset=utf-8", true};
const PlayersServer::Kind PlayersServer::kJson {"application/json; charset=utf-8", false};

PlayersServer::PlayersServer(GameSource game, const ListenAddress &where, ConnectionLimits limits, QObject *parent)
    : QAbstractHttpServer(parent)
    , m_game(std::move(game))
    , m_where(where)
    , m_guard(new ConnectionGuard(limits, this))
    // A page still open from an earlier run of the program knows a smaller
    // number than any of this one: it takes the game as now sent.
    , m_version(std::max(quint64(QDateTime::currentMSecsSinceEpoch()), s_lastVersion + 1))
{
    s_lastVersion = m_version;
    if (!m_guard->listen(where.address, where.port))
        throw ProgramError(listenFailure(*m_guard, where));
    bind(m_guard);
    // Changes are sent once the window's command has returned: the call
    // never waits for the pages, and changes in one go are sent once.
    m_send.setSingleShot(true);
    m_send.setInterval(0);
    connect(&m_send, &QTimer::timeout, this, [this] { sendToListeners(gameEvent()); });
    m_keepAlive.setInterval(kKeepAlive);
    connect(&m_keepAlive, &QTimer::timeout, this, [this] { sendToListeners(": \n\n"); });
    m_keepAlive.start();
}

PlayersServer::~PlayersServer()
{
    // The listeners' sockets go with the guard; their end is no change the
    // window is told of.
    for (QTcpSocket *socket : m_listeners)
        socket->disconnect(this);
}

quint16 PlayersServer::port() const
{
    return m_guard->serverPort();
}

void PlayersServer::gameChanged()
{
    m_version = ++s_lastVersion;
    m_send.start();
}

bool PlayersServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    if (!m_guard->requestRead(socket))
        return true;
    // A WebSocket is no page of ours; Qt's server answers what is left
    // unhandled once, through missingHandler, and closes.
    if (!request.value(QByteArrayLiteral("upgrade")).isEmpty())
        return false;
    try {
        route(request, socket);
    } catch (const std::exception &failure) {
        // A page that cannot be made is this program's fault, not the
        // player's: said on the standard error, answered 500.
        qWarning("Oyuncu sayfası: %s", failure.what());
        answerMessage(request, socket, 500, QStringLiteral("Hata"),
            QStringLiteral("Bu sayfa şu anda gösterilemiyor; çekilişi yapana haber verin."));
    }
    return true;
}

void PlayersServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    answerMessage(request, socket, 400, QStringLiteral("Geçersiz istek"),
        QStringLiteral("Oyuncu sayfası yalnızca sayfalarını gösterir."));
}

void PlayersServer::route(const QHttpServerRequest &request, QTcpSocket *socket)
{
    if (request.method() != QHttpServerRequest::Method::Get) {
        // An answer to HEAD has no body.
        answer(request, socket, 405, kHtml,
            request.method() == QHttpServerRequest::Method::Head ? QByteArray()
                                                                 : m_pages.messagePage(QStringLiteral("Geçersiz istek"),
                                                                     QStringLiteral("Oyuncu sayfası yalnızca okunur.")),
            {"Allow", "GET"});
        return;
    }
    const QByteArray path = request.url().path(QUrl::FullyEncoded).toUtf8();
    if (isMalformed(path)) {
        answerMessage(request, socket, 400, QStringLiteral("Geçersiz adres"),
            QStringLiteral("Bu adreste bir sayfa olamaz; tahtaya dönün."));
    } else if (path == "/") {
        answer(request, socket, 200, kHtml, m_pages.boardPage(gamePart(), m_version));
    } else if (path == "/state.json") {
        answer(request, socket, 200, kJson, PlayersPages::state(m_game(), m_version));
    } else if (path == "/events") {
        startListening(request, socket);
    } else if (path.startsWith(kCardPath) && path.indexOf('/', kCardPath.size()) < 0) {
        const PlayersPages::Answer card
            = m_pages.cardPage(m_game(), QString::fromLatin1(path.mid(kCardPath.size())), m_version);
        answer(request, socket, card.status, kHtml, card.body);
    } else {
        answerMessage(request, socket, 404, QStringLiteral("Sayfa yok"),
            QStringLiteral("Oyuncu sayfasında böyle bir sayfa yok; tahtaya dönün."));
    }
}

void PlayersServer::answer(const QHttpServerRequest &request, QTcpSocket *socket, int status, const Kind &kind,
    const QByteArray &body, const std::pair<QByteArray, QByteArray> &extraHeader)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(Status(status));
    responder.writeHeader("Content-Type", kind.type);
    responder.writeHeader("Content-Length", QByteArray::number(body.size()));
    responder.writeHeader("Cache-Control", "no-store");
    responder.writeHeader("X-Content-Type-Options", "nosniff");
    if (kind.page) {
        responder.writeHeader("Content-Security-Policy", m_pages.securityPolicy());
        responder.writeHeader("Referrer-Policy", "no-referrer");
    } else {
        // Read-only data for any program, an overlay in a browser too.
        responder.writeHeader("Access-Control-Allow-Origin", "*");
    }
    if (!extraHeader.first.isEmpty())
        responder.writeHeader(extraHeader.first, extraHeader.second);
    responder.writeBody(body);
}

void PlayersServer::answerMessage(
    const QHttpServerRequest &request, QTcpSocket *socket, int status, const QString &title, const QString &message)
{
    answer(request, socket, status, kHtml, m_pages.messagePage(title, message));
}

void PlayersServer::startListening(const QHttpServerRequest &request, QTcpSocket *socket)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(Status::Ok);
    responder.writeHeader("Content-Type", "text/event-stream; charset=utf-8");
    responder.writeHeader("Cache-Control", "no-store");
    responder.writeHeader("X-Content-Type-Options", "nosniff");
    responder.writeHeader("Access-Control-Allow-Origin", "*");
    // A page that loses the connection tries again after two seconds.
    responder.writeBody("retry: 2000\n\n");
    m_guard->keepListening(socket);
    if (!m_guard->send(socket, gameEvent()))
        return;
    m_listeners.push_back(socket);
    connect(socket, &QObject::destroyed, this, [this, socket] {
        m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), socket), m_listeners.end());
        emit listenersChanged(listenerCount());
    });
    emit listenersChanged(listenerCount());
}

const QByteArray &PlayersServer::gamePart()
{
    if (m_gamePartVersion != m_version) {
        m_gamePart = m_pages.game(m_game());
        m_gamePartVersion = m_version;
    }
    return m_gamePart;
}

const QByteArray &PlayersServer::gameEvent()
{
    if (m_eventVersion != m_version) {
        // Each line of the part goes in a data line of its own; the page's
        // EventSource joins them again.
        m_event = "id: " + QByteArray::number(m_version) + "\nevent: game\n";
        for (const QByteArray &line : gamePart().split('\n'))
            m_event += "data: " + line + '\n';
        m_event += '\n';
        m_eventVersion = m_version;
    }
    return m_event;
}

void PlayersServer::sendToListeners(const QByteArray &bytes)
{
    // A listener dropped for a full queue is only gone once its socket is
    // deleted, later: the list holds still meanwhile.
    for (QTcpSocket *socket : m_listeners)
        m_guard->send(socket, bytes);
}

} // namespace zarneko
