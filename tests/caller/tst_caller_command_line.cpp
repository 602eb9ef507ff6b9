// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The caller's command line: "--players-page [ADDRESS:]PORT" starts the
// real program with the players' page on; a wrong command line ends with
// status 2 and says why in Turkish.
#include "http_client.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace zarneko;

namespace {

// The program in a home of its own, on the headless platform.
void prepare(QProcess &program, const QTemporaryDir &home)
{
    // The child starts from this process's environment, so it still finds its libraries; the lines
    // below only change where it looks for a display and for its files.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The "offscreen" platform lets the program open its window where there is no display at all.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // HOME and both XDG folders point inside the temporary directory, so the saved game and the
    // settings the program writes land there and go with the directory; nothing of the user
    // running the tests is read or changed.
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    // XDG_RUNTIME_DIR is dropped as well, so no folder outside the temporary home reaches the
    // child through it.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    program.setProcessEnvironment(environment);
    // CALLER_PROGRAM must be defined when this test is built, as the program's path; without it
    // this line does not compile.
    program.setProgram(QStringLiteral(CALLER_PROGRAM));
}

} // namespace

class TestCallerCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void playersPageAtStart();
    void wrongCommandLine_data();
    void wrongCommandLine();
    void help();
};

// Started with the page on a free port of the loopback address, the program
// answers there before any game.
void TestCallerCommandLine::playersPageAtStart()
{
    // Listening on port 0 makes the system hand out a free port; it is read and the probe closed,
    // so the program can take that port itself.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();

    QTemporaryDir home;
    QProcess program;
    prepare(program, home);
    program.setArguments({QStringLiteral("--players-page"), QStringLiteral("127.0.0.1:%1").arg(port)});
    program.start();
    QVERIFY(program.waitForStarted());
    HttpAnswer state;
    // Each try opens a new connection through fetch, so tries made before the program listens just
    // get status 0 and are made again; a refused try waits up to kWaitMs inside fetch, within the
    // 30 seconds allowed here.
    QVERIFY(QTest::qWaitFor(
        [&] {
            state = fetch(port, "/state.json");
            return state.status == 200;
        },
        30'000));
    // Before any game the state says nothing is being played.
    QCOMPARE(QJsonDocument::fromJson(state.body).object().value(QStringLiteral("playing")).toBool(), false);
    // Only an end within 30 seconds is checked, not the exit code after terminate.
    program.terminate();
    QVERIFY(program.waitForFinished(30'000));
}

// Each row gives the arguments and a piece of text that must appear on standard error; the last
// three rows check only the option's name or the unexpected argument.
void TestCallerCommandLine::wrongCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a port") << QStringList {"--players-page", "abc"}
                                << "\"abc\" bir port değil: port 1 ile 65535 arasında bir sayıdır, örneğin 8090.";
    QTest::newRow("a name for the address")
        << QStringList {"--players-page", "localhost:8090"}
        << "\"localhost:8090\" içinde \"localhost\" bir IP adresi değil; örneğin 192.168.1.5:8090 ya da yalnızca 8090 "
           "yazın.";
    QTest::newRow("no value") << QStringList {"--players-page"} << "players-page";
    QTest::newRow("unknown option") << QStringList {"--oyuncu"} << "oyuncu";
    QTest::newRow("a file") << QStringList {"oyun.zcek"} << "Beklenmeyen bağımsız değişken: oyun.zcek";
}

void TestCallerCommandLine::wrongCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir home;
    QProcess program;
    prepare(program, home);
    program.setArguments(arguments);
    program.start();
    QVERIFY(program.waitForFinished(30'000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // Status 2 from a normal exit: the program itself refuses the command line, it does not crash.
    QCOMPARE(program.exitCode(), 2);
    const QString said = QString::fromUtf8(program.readAllStandardError());
    // The message is looked for inside everything written to standard error, which is shown whole
    // when it is not there.
    QVERIFY2(said.contains(message), qPrintable(said));
}

void TestCallerCommandLine::help()
{
    QTemporaryDir home;
    QProcess program;
    prepare(program, home);
    program.setArguments({QStringLiteral("--help")});
    program.start();
    QVERIFY(program.waitForFinished(30'000));
    // Help is not an error: exit code 0, and the text goes to standard output.
    QCOMPARE(program.exitCode(), 0);
    const QString shown = QString::fromUtf8(program.readAllStandardOutput());
    QVERIFY2(shown.contains(QStringLiteral("--players-page <[ADRES:]PORT>")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("Oyuncu sayfasını açar")), qPrintable(shown));
}

QTEST_MAIN(TestCallerCommandLine)
#include "tst_caller_command_line.moc"
