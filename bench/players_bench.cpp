// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The players' page under a full room, on the loopback address only: 500
// pages listen at once (a second process of this program, so that the
// listeners' reading does not share the window's thread), numbers are
// called, and for every call the time each page received it is set against
// the moment it was made, while the call's own time is measured. Both
// processes read the same monotonic clock.
#include "caller/players_server.h"
#include "sheet/font_substitutes.h"

#include <QApplication>
#include <QProcess>
#include <QSocketNotifier>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <unistd.h>

using namespace zarneko;

namespace {

constexpr int kListeners = 500;
constexpr int kWaitMs = 60'000;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

template <typename Condition> bool waitFor(Condition condition)
{
    const qint64 end = nowNs() + qint64(kWaitMs) * 1'000'000;
    while (!condition()) {
        if (nowNs() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The listening side: `count` connections to /events, each event's arrival
// timed when it is whole. Once every connection has an event, its id and the
// arrival times go to the standard output on one line. Ends when the
// standard input closes.
int listen(quint16 port, int count)
{
    struct Listener
    {
        QTcpSocket socket;
        QByteArray pending;
    };
    std::vector<std::unique_ptr<Listener>> listeners;
    std::map<QByteArray, std::vector<qint64>> arrivals;
    for (int i = 0; i < count; ++i) {
        auto listener = std::make_unique<Listener>();
        Listener *l = listener.get();
        QObject::connect(&l->socket, &QTcpSocket::readyRead, [l, count, &arrivals] {
            l->pending += l->socket.readAll();
            for (qsizetype end = l->pending.indexOf("\n\n"); end >= 0; end = l->pending.indexOf("\n\n")) {
                const QByteArray event = l->pending.left(end);
                l->pending.remove(0, end + 2);
                const qsizetype id = event.indexOf("id: ");
                if (id < 0)
                    continue;
                const QByteArray version = event.mid(id + 4, event.indexOf('\n', id) - id - 4);
                std::vector<qint64> &times = arrivals[version];
                times.push_back(nowNs());
                if (int(times.size()) < count)
                    continue;
                QByteArray line = version;
                for (qint64 t : times)
                    line += ' ' + QByteArray::number(t);
                line += '\n';
                std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
                std::fflush(stdout);
                arrivals.erase(version);
            }
        });
        l->socket.connectToHost(QHostAddress::LocalHost, port);
        l->socket.write("GET /events HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        listeners.push_back(std::move(listener));
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char byte;
        if (::read(STDIN_FILENO, &byte, 1) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    return QCoreApplication::exec();
}

// A room of listeners in their own process, and what they report.
class Listeners
{
public:
    Listeners(quint16 port, int count)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--listen"), QString::number(port), QString::number(count)});
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
            while (m_process.canReadLine()) {
                const QList<QByteArray> fields = m_process.readLine().trimmed().split(' ');
                std::vector<qint64> &times = m_arrivals[fields.front().toULongLong()];
                for (qsizetype i = 1; i < fields.size(); ++i)
                    times.push_back(fields[i].toLongLong());
            }
        });
    }
    ~Listeners()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10'000))
            m_process.kill();
    }

    // When each listener received the version, once all have.
    std::vector<qint64> arrivals(quint64 version)
    {
        if (!waitFor([&] { return m_arrivals.count(version) > 0; }))
            return {};
        std::vector<qint64> times = std::move(m_arrivals[version]);
        m_arrivals.erase(version);
        return times;
    }

private:
    QProcess m_process;
    std::map<quint64, std::vector<qint64>> m_arrivals;
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

} // namespace

// A game of 5,000 cards called number after number (a new game after the
// 90th) while 500 pages listen. The time is the call's own; the counters
// give, over every call, when the pages received it: the median, the 99th
// percentile and the last of all, and the widest spread between a call's
// first and last arrival.
static void BM_callWhileRoomListens(benchmark::State &state)
{
    std::unique_ptr<GameState> game;
    const auto newGame = [&game] { game = std::make_unique<GameState>(CardsInPlay::parse(QStringLiteral("1-5000"))); };
    newGame();
    PlayersServer server([&game] { return game.get(); }, ListenAddress {QHostAddress(QHostAddress::LocalHost), 0});
    Listeners room(server.port(), kListeners);
    if (!waitFor([&] { return server.listenerCount() == kListeners; }) || room.arrivals(server.version()).empty()) {
        state.SkipWithError("the listeners did not all connect");
        return;
    }

    std::vector<double> arrivalMs;
    double widestSpreadMs = 0;
    double slowestCallMs = 0;
    int calls = 0;
    for (auto _ : state) {
        if (game->allCalled()) {
            newGame();
            server.gameChanged();
            room.arrivals(server.version());
        }
        const int number = 1 + (37 * int(game->calls().size() + 1)) % 90;
        const qint64 start = nowNs();
        game->call(number);
        server.gameChanged();
        const qint64 end = nowNs();
        state.SetIterationTime(double(end - start) / 1e9);
        slowestCallMs = std::max(slowestCallMs, double(end - start) / 1e6);

        const std::vector<qint64> times = room.arrivals(server.version());
        if (int(times.size()) != kListeners) {
            state.SkipWithError("a call did not reach every listener");
            return;
        }
        for (qint64 t : times)
            arrivalMs.push_back(double(t - start) / 1e6);
        const auto [first, last] = std::minmax_element(times.begin(), times.end());
        widestSpreadMs = std::max(widestSpreadMs, double(*last - *first) / 1e6);
        ++calls;
    }
    state.counters["listeners"] = kListeners;
    state.counters["arrival_p50_ms"] = percentile(arrivalMs, 0.5);
    state.counters["arrival_p99_ms"] = percentile(arrivalMs, 0.99);
    state.counters["arrival_last_ms"] = percentile(arrivalMs, 1.0);
    state.counters["spread_widest_ms"] = widestSpreadMs;
    state.counters["call_slowest_ms"] = slowestCallMs;
}
BENCHMARK(BM_callWhileRoomListens)->UseManualTime()->Iterations(120)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (argc == 4 && std::string_view(argv[1]) == "--listen") {
        QCoreApplication app(argc, argv);
        return listen(quint16(std::atoi(argv[2])), std::atoi(argv[3]));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
