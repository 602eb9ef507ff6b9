// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

// Debian's Chromium without a screen, driven over its DevTools protocol with
// Qt's own WebSocket client: pages opened at a given size, script evaluated
// in them, screenshots taken. The browser gets a fresh profile, no network
// of its own (no updates, no sync, no QUIC), and its debugging port on the
// loopback address only; it is ended with the object.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>

#include <map>

namespace zarneko {

class HeadlessChromium
{
public:
    static constexpr int kWaitMs = 30'000;

    HeadlessChromium()
    {
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
            const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
            if (message.contains(QStringLiteral("id")))
                m_replies[message.value(QStringLiteral("id")).toInt()] = message;
            else
                m_events << message;
        });
    }
    ~HeadlessChromium()
    {
        m_socket.abort();
        if (m_browser.state() != QProcess::NotRunning) {
            m_browser.terminate();
            if (!m_browser.waitForFinished(10'000))
                m_browser.kill();
            m_browser.waitForFinished(10'000);
        }
    }

    static QString program() { return QStandardPaths::findExecutable(QStringLiteral("chromium")); }

    // Starts the browser and connects to it; an empty text, or why not.
    QString start()
    {
        if (program().isEmpty())
            return QStringLiteral("chromium is not installed");
        m_browser.setProgram(program());
        m_browser.setArguments({QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
            QStringLiteral("--disable-gpu"), QStringLiteral("--disable-quic"), QStringLiteral("--no-first-run"),
            QStringLiteral("--disable-background-networking"), QStringLiteral("--disable-component-update"),
            QStringLiteral("--disable-sync"), QStringLiteral("--hide-scrollbars"),
            QStringLiteral("--user-data-dir=") + m_profile.path(),
            QStringLiteral("--remote-debugging-address=127.0.0.1"), QStringLiteral("--remote-debugging-port=0"),
            QStringLiteral("about:blank")});
        // Its many lines about a missing system bus and the like say nothing
        // of the page.
        m_browser.setStandardOutputFile(QProcess::nullDevice());
        m_browser.setStandardErrorFile(QProcess::nullDevice());
        m_browser.start();
        if (!m_browser.waitForStarted(kWaitMs))
            return QStringLiteral("chromium did not start: ") + m_browser.errorString();
        // The browser writes its port and address into the profile.
        const QString portFile = m_profile.filePath(QStringLiteral("DevToolsActivePort"));
        QList<QByteArray> lines;
        const bool written = QTest::qWaitFor(
            [&] {
                QFile file(portFile);
                if (!file.open(QIODevice::ReadOnly))
                    return false;
                lines = file.readAll().trimmed().split('\n');
                return lines.size() == 2;
            },
            kWaitMs);
        if (!written)
            return QStringLiteral("chromium wrote no DevToolsActivePort");
        m_socket.open(QUrl(
            QStringLiteral("ws://127.0.0.1:%1%2").arg(QString::fromLatin1(lines[0]), QString::fromLatin1(lines[1]))));
        if (!QTest::qWaitFor([this] { return m_socket.state() == QAbstractSocket::ConnectedState; }, kWaitMs))
            return QStringLiteral("no connection to chromium: ") + m_socket.errorString();
        return {};
    }

    // Sends a command and waits for its result; an object with "error" when
    // it failed or timed out.
    QJsonObject command(const QString &method, const QJsonObject &params = {}, const QString &session = {})
    {
        const int id = ++m_lastId;
        QJsonObject message {
            {QStringLiteral("id"), id}, {QStringLiteral("method"), method}, {QStringLiteral("params"), params}};
        if (!session.isEmpty())
            message.insert(QStringLiteral("sessionId"), session);
        m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
        if (!QTest::qWaitFor([this, id] { return m_replies.count(id) > 0; }, kWaitMs))
            return {{QStringLiteral("error"), QStringLiteral("no answer to ") + method}};
        const QJsonObject reply = m_replies[id];
        m_replies.erase(id);
        if (reply.contains(QStringLiteral("error")))
            return reply;
        return reply.value(QStringLiteral("result")).toObject();
    }

    // Waits for an event of a session; true when it came.
    bool waitForEvent(const QString &method, const QString &session)
    {
        return QTest::qWaitFor(
            [&] {
                for (qsizetype i = 0; i < m_events.size(); ++i) {
                    if (m_events[i].value(QStringLiteral("method")).toString() == method
                        && m_events[i].value(QStringLiteral("sessionId")).toString() == session) {
                        m_events.remove(0, i + 1);
                        return true;
                    }
                }
                return false;
            },
            kWaitMs);
    }

private:
    QTemporaryDir m_profile;
    QProcess m_browser;
    QWebSocket m_socket;
    int m_lastId = 0;
    std::map<int, QJsonObject> m_replies;
    QList<QJsonObject> m_events;
};

// One page of the browser, as a tab of a given size.
class BrowserTab
{
public:
    BrowserTab(HeadlessChromium &browser, int width, int height)
        : m_browser(browser)
    {
        m_target = browser
                       .command(QStringLiteral("Target.createTarget"),
                           {{QStringLiteral("url"), QStringLiteral("about:blank")}})
                       .value(QStringLiteral("targetId"))
                       .toString();
        m_session = browser
                        .command(QStringLiteral("Target.attachToTarget"),
                            {{QStringLiteral("targetId"), m_target}, {QStringLiteral("flatten"), true}})
                        .value(QStringLiteral("sessionId"))
                        .toString();
        call(QStringLiteral("Page.enable"));
        // A phone's width is a phone: touch, its own viewport.
        call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
            {{QStringLiteral("width"), width}, {QStringLiteral("height"), height},
                {QStringLiteral("deviceScaleFactor"), 1}, {QStringLiteral("mobile"), width < 600}});
    }

    ~BrowserTab() { m_browser.command(QStringLiteral("Target.closeTarget"), {{QStringLiteral("targetId"), m_target}}); }

    bool attached() const { return !m_session.isEmpty(); }

    QJsonObject call(const QString &method, const QJsonObject &params = {})
    {
        return m_browser.command(method, params, m_session);
    }

    // Opens an address and waits until the page has loaded.
    bool open(const QString &url)
    {
        const QJsonObject result = call(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), url}});
        return !result.contains(QStringLiteral("error"))
            && m_browser.waitForEvent(QStringLiteral("Page.loadEventFired"), m_session);
    }

    // The value of a script expression in the page.
    QJsonValue evaluate(const QString &expression)
    {
        return call(QStringLiteral("Runtime.evaluate"),
            {{QStringLiteral("expression"), expression}, {QStringLiteral("returnByValue"), true}})
            .value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("value"));
    }

    // The page as shown, as PNG bytes: the screen's part of it, or all of
    // it from top to bottom.
    QByteArray screenshot(bool wholePage = false)
    {
        // A tab behind another is not drawn.
        call(QStringLiteral("Page.bringToFront"));
        QJsonObject params {{QStringLiteral("format"), QStringLiteral("png")}};
        if (wholePage) {
            const QJsonObject size
                = call(QStringLiteral("Page.getLayoutMetrics")).value(QStringLiteral("cssContentSize")).toObject();
            params.insert(QStringLiteral("captureBeyondViewport"), true);
            params.insert(QStringLiteral("clip"),
                QJsonObject {{QStringLiteral("x"), 0}, {QStringLiteral("y"), 0},
                    {QStringLiteral("width"), size.value(QStringLiteral("width"))},
                    {QStringLiteral("height"), size.value(QStringLiteral("height"))}, {QStringLiteral("scale"), 1}});
        }
        return QByteArray::fromBase64(
            call(QStringLiteral("Page.captureScreenshot"), params).value(QStringLiteral("data")).toString().toLatin1());
    }

private:
    HeadlessChromium &m_browser;
    QString m_target;
    QString m_session;
};

} // namespace zarneko
