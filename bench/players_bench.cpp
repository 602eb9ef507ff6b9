// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The players' page under a full room, on the loopback address only: 500
// pages listen at once (a second process of this program, so that the
// listeners' reading does not share the window's thread), numbers are
// called in the caller's window, and for every call the time each page
// received it is set against the moment it was made, while the window's
// own call is timed. Both processes read the same monotonic clock.
#include "caller/caller_window.h"
#include "caller/players_page_switch.h"

#include "run_benchmarks.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTemporaryDir>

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

class QuietVoice : public Voice
{
public:
    void speak(const QString &, int, bool) override { }
    QString unavailable() const override { return {}; }
};

// The caller's window on the headless platform, its game saved in a folder
// of its own, its questions answered yes, the page on at 127.0.0.1.
struct Caller
{
    QTemporaryDir dir;
    CallerWindow window {GameFile(dir.filePath(QStringLiteral("oyun.zcek"))),
        {[](QWidget *, const QString &, bool) { return true; }, [](QWidget *, const QString &) {}},
        CallerRoom {CallerSettings(dir.filePath(QStringLiteral("ayarlar.conf"))), std::make_unique<QuietVoice>()}};

    explicit Caller(bool pageOn)
    {
        window.resize(1920, 1080);
        window.show();
        window.findChild<QLineEdit *>(QStringLiteral("cardsEdit"))->setText(QStringLiteral("1-5000"));
        window.newGame();
        window.playersPage()->setAddress({QHostAddress(QHostAddress::LocalHost), 0});
        window.playersPage()->setOn(pageOn);
        QApplication::processEvents();
    }
    PlayersServer &page() { return *window.playersPage()->server(); }

    // The next call as the organiser types it: played on after a full
    // card, a new game after the 90th number.
    void prepareCall()
    {
        const GameState &game = *window.game();
        if (game.allCalled())
            window.newGame();
        else if (game.awaitsChoice())
            window.playOn();
        window.findChild<QLineEdit *>(QStringLiteral("numberEdit"))
            ->setText(QString::number(1 + (37 * int(window.game()->calls().size() + 1)) % 90));
    }
    // The call timed: the window's command, its repaint and save included.
    qint64 call()
    {
        const qint64 start = nowNs();
        window.callTypedNumber();
        window.repaint();
        return start;
    }
};

// The window with its page on, and the room of listeners.
struct FullRoom
{
    Caller caller {true};
    Listeners listeners {caller.page().port(), kListeners};

    // Once every page listens and has the game as it stands; else the
    // benchmark says so.
    bool ready(benchmark::State &state)
    {
        PlayersServer &page = caller.page();
        if (waitFor([&] { return page.listenerCount() == kListeners; }) && !listeners.arrivals(page.version()).empty())
            return true;
        state.SkipWithError("the listeners did not all connect");
        return false;
    }
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

} // namespace

// A game of 5,000 cards called number after number in the window (played
// on after a full card, a new game after the 90th) while 500 pages listen.
// The time is the window's call, its repaint and save included; the
// counters give, over every call, when the pages received it: the median,
// the 99th percentile and the last of all, and the widest spread between a
// call's first and last arrival.
static void BM_callWhileRoomListens(benchmark::State &state)
{
    FullRoom full;
    if (!full.ready(state))
        return;
    Caller &caller = full.caller;
    PlayersServer &page = caller.page();
    Listeners &room = full.listeners;
    std::vector<double> arrivalMs;
    double widestSpreadMs = 0;
    double slowestCallMs = 0;
    for (auto _ : state) {
        const quint64 before = page.version();
        caller.prepareCall();
        if (page.version() != before)
            room.arrivals(page.version());
        const qint64 start = caller.call();
        const qint64 end = nowNs();
        state.SetIterationTime(double(end - start) / 1e9);

        slowestCallMs = std::max(slowestCallMs, double(end - start) / 1e6);

        const std::vector<qint64> times = room.arrivals(page.version());
        if (int(times.size()) != kListeners) {
            state.SkipWithError("a call did not reach every listener");
            return;
        }
        for (qint64 t : times)
            arrivalMs.push_back(double(t - start) / 1e6);
        const auto [first, last] = std::minmax_element(times.begin(), times.end());
        widestSpreadMs = std::max(widestSpreadMs, double(*last - *first) / 1e6);
    }
    state.counters["listeners"] = kListeners;
    state.counters["arrival_p50_ms"] = percentile(arrivalMs, 0.5);
    state.counters["arrival_p99_ms"] = percentile(arrivalMs, 0.99);
    state.counters["arrival_last_ms"] = percentile(arrivalMs, 1.0);
    state.counters["spread_widest_ms"] = widestSpreadMs;
    state.counters["call_slowest_ms"] = slowestCallMs;
}
BENCHMARK(BM_callWhileRoomListens)->UseManualTime()->Iterations(120)->Unit(benchmark::kMillisecond);

// The page's own share of the window's thread after a call: the game as
// it stands made into an event and queued for 500 listening pages (the
// first pass of the event loop after the change), without the window's
// work.
static void BM_sendToRoom(benchmark::State &state)
{
    FullRoom full;
    if (!full.ready(state))
        return;
    PlayersServer &page = full.caller.page();
    for (auto _ : state) {
        const qint64 start = nowNs();
        page.gameChanged();
        QCoreApplication::processEvents();
        state.SetIterationTime(double(nowNs() - start) / 1e9);
        if (int(full.listeners.arrivals(page.version()).size()) != kListeners) {
            state.SkipWithError("a change did not reach every listener");
            return;
        }
    }
}
BENCHMARK(BM_sendToRoom)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

// The same calls with the page switched off, for comparison.
static void BM_callWithPageOff(benchmark::State &state)
{
    Caller caller(false);
    double slowestCallMs = 0;
    for (auto _ : state) {
        caller.prepareCall();
        const qint64 start = caller.call();
        const double took = double(nowNs() - start);
        state.SetIterationTime(took / 1e9);
        slowestCallMs = std::max(slowestCallMs, took / 1e6);
    }
    state.counters["call_slowest_ms"] = slowestCallMs;
}
BENCHMARK(BM_callWithPageOff)->UseManualTime()->Iterations(120)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (argc == 4 && std::string_view(argv[1]) == "--listen") {
        QCoreApplication app(argc, argv);
        return listen(quint16(std::atoi(argv[2])), std::atoi(argv[3]));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::runBenchmarksWithFonts<QApplication>(argc, argv);
}
