// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The command line's edge: whatever a command throws ends in a message on
// standard error and an exit status, never in an abort; only an interrupt
// passes on, to end the program by its signal.
#include "base/program_error.h"
#include "cli/command_line_edge.h"
#include "cli/interrupt_guard.h"
#include "cli/usage_error.h"

#include <QCoreApplication>
#include <QTemporaryFile>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

using namespace zarneko;

namespace {

struct EdgeRun
{
    int status = -1;
    QString err;
};

// Standard error sent to a file while the edge runs, then put back.
class CapturedError
{
public:
    CapturedError()
    {
        QVERIFY(m_file.open());
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~CapturedError() { restore(); }
    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

EdgeRun runAtEdge(const std::function<int()> &work, const QString &command = {})
{
    CapturedError captured;
    EdgeRun run;
    run.status = runAtCommandLineEdge(work, command);
    run.err = captured.text();
    return run;
}

using Throw = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(Throw)

class TestCommandEdge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("zarneko-kart")); }

    void failuresEndWithAMessage_data()
    {
        QTest::addColumn<Throw>("raise");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        QTest::newRow("the program's error")
            << Throw([] { throw ProgramError("Yazıcı kurulu değil"); }) << 1 << "zarneko-kart: Yazıcı kurulu değil.\n";
        QTest::newRow("out of memory, thrown")
            << Throw([] { throw std::bad_alloc(); }) << 1 << "zarneko-kart: Bellek yetmedi.\n";
        QTest::newRow("the standard library's error") << Throw([] { throw std::out_of_range("vector::at"); }) << 1
                                                      << "zarneko-kart: Beklenmeyen bir hata oluştu: vector::at.\n";
        QTest::newRow("no thread to be had")
            << Throw([] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); })
            << 1 << "zarneko-kart: Beklenmeyen bir hata oluştu: Resource temporarily unavailable.\n";
        QTest::newRow("something that is no exception")
            << Throw([] { throw 42; }) << 1 << "zarneko-kart: Beklenmeyen bir hata oluştu.\n";
        QTest::newRow("the command line") << Throw([] { throw UsageError("\"x\" diye bir komut yok."); }) << 2
                                          << "zarneko-kart: \"x\" diye bir komut yok.\n"
                                             "Kullanımı görmek için: zarneko-kart show --help\n";
    }
    void failuresEndWithAMessage()
    {
        QFETCH(Throw, raise);
        QFETCH(int, status);
        QFETCH(QString, err);
        const EdgeRun run = runAtEdge(
            [&] {
                raise();
                return 0;
            },
            QStringLiteral("show"));
        QCOMPARE(run.status, status);
        QCOMPARE(run.err, err);
    }

    void workThatEndsWellSaysNothing()
    {
        const EdgeRun run = runAtEdge([] { return 1; });
        QCOMPARE(run.status, 1); // a claim that does not hold: the command's own status
        QCOMPARE(run.err, QString());
    }

    // An interrupt is the one thing the edge passes on: the program then
    // ends by the signal.
    void interruptPassesOn()
    {
        CapturedError captured;
        QVERIFY_THROWS_EXCEPTION(
            Interrupted, runAtCommandLineEdge([]() -> int { throw Interrupted {SIGINT}; }, QStringLiteral("csv")));
        QCOMPARE(captured.text(), QString());
    }
};

QTEST_GUILESS_MAIN(TestCommandEdge)
#include "tst_command_edge.moc"
