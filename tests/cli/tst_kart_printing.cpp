// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// zarneko-kart printing through a CUPS scheduler of the test's own: the run
// arrives as one job with the pages of its PDF, a named printer that is not
// there is refused, and Ctrl+C prints nothing.
#include "kart_process.h"
#include "private_cups.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace zarneko;

class TestKartPrinting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!test::PrivateCups::installed())
            QSKIP("no CUPS scheduler installed");
        QString failure;
        QVERIFY2(m_cups.start(&failure), qPrintable(failure));
        QVERIFY2(m_cups.addQueue(true, &failure), qPrintable(failure));
        // The programs this test starts itself keep their register here.
        QVERIFY(m_data.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
    }

    // The printer's paper carries the same pages as the PDF of the same run.
    void runArrivesAsOneJob_data()
    {
        QTest::addColumn<QStringList>("printer");
        QTest::newRow("the default printer") << QStringList();
        QTest::newRow("a named printer") << QStringList {"--printer", test::PrivateCups::kQueue};
    }
    void runArrivesAsOneJob()
    {
        QFETCH(QStringList, printer);
        const int before = int(m_cups.jobsDone().size());
        QFile::remove(m_cups.path("out/job.pdf"));
        const test::KartRun run = test::runKart(
            QStringList {"print", "--sheets", "3", "--from-card", "5", "--copies", "2"} + printer, m_folder.path());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("3 sayfa \"zarneko\" yazıcısına gönderildi (2 kopya).\n"));
        QCOMPARE(m_cups.waitForJob(before), QStringLiteral("Zarneko Kart"));
        QFile log(m_cups.path("log/error_log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("argv[4]=\"2\"")); // copies, as the filter is told

        QCOMPARE(
            test::runKart({"pdf", "--sheets", "3", "--from-card", "5", "-o", "run.pdf"}, m_folder.path()).status, 0);
        const QString paper = m_cups.path("out/job.pdf");
        QString info;
        m_cups.run("pdfinfo", {paper}, &info);
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+(3|6)\\n")), qPrintable(info));
        for (int page = 1; page <= 3; ++page)
            QVERIFY(test::pdfPage(paper, page) == test::pdfPage(m_folder.filePath("run.pdf"), page));
    }

    // A printed run is one entry naming the printer; the same cards again
    // stop before anything reaches the printer, unless --again.
    void printedRunIsRecorded()
    {
        QTemporaryDir data;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", data.path());
        const auto kart
            = [&](const QStringList &arguments) { return test::runKart(arguments, m_folder.path(), environment); };
        m_cups.waitUntilIdle();
        int before = int(m_cups.jobsDone().size());
        QCOMPARE(kart({"print", "--sheets", "2", "--next"}).status, 0);
        m_cups.waitForJob(before);
        const test::KartRun listed = kart({"printed"});
        QVERIFY2(listed.out.endsWith("  1-8  2 sayfa  sabit dizi  yazıcı zarneko  (zarneko-kart print)\n"),
            qPrintable(listed.out));
        QCOMPARE(listed.out.count(u'\n'), 1);

        before = int(m_cups.jobsDone().size());
        const test::KartRun again = kart({"print", "--sheets", "1", "--from-card", "5"});
        QCOMPARE(again.status, 1);
        QVERIFY2(again.err.startsWith("zarneko-kart: Kart 5–8 daha önce basıldı: "), qPrintable(again.err));
        QVERIFY(again.err.endsWith(", yazıcı zarneko.\nYine de basmak için --again verin.\n"));
        m_cups.waitUntilIdle();
        QCOMPARE(int(m_cups.jobsDone().size()), before);

        QCOMPARE(kart({"print", "--sheets", "1", "--from-card", "5", "--again"}).status, 0);
        m_cups.waitForJob(before);
        QCOMPARE(kart({"printed"}).out.count(u'\n'), 2);
        QCOMPARE(kart({"printed", "--next"}).out, "9\n");
    }

    void printerThatIsNotThere()
    {
        const int before = int(m_cups.jobsDone().size());
        const test::KartRun run = test::runKart({"print", "--sheets", "1", "--printer", "ofis"}, m_folder.path());
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QStringLiteral("zarneko-kart: \"ofis\" diye bir yazıcı yok; kurulu yazıcılar: zarneko.\n"));
        QCOMPARE(run.out, QString());
        m_cups.waitUntilIdle();
        QCOMPARE(int(m_cups.jobsDone().size()), before);
    }

    // Ctrl+C while the pages are sent: the job is withdrawn, no page reaches paper.
    void interruptPrintsNothing()
    {
        m_cups.waitUntilIdle();
        const int pagesBefore = m_cups.pagesPrinted();
        QFile::remove(m_cups.path("out/job.pdf"));
        QProcess kart;
        kart.setWorkingDirectory(m_folder.path());
        kart.start(QStringLiteral(ZARNEKO_KART), {"print", "--sheets", "10000"});
        QVERIFY(kart.waitForStarted());
        // Wait until the job is open at the scheduler, so the signal comes mid-job.
        QTRY_VERIFY_WITH_TIMEOUT(jobOpen(), 20'000);
        ::kill(pid_t(kart.processId()), SIGINT);
        QVERIFY(kart.waitForFinished(20'000));
        QCOMPARE(kart.exitStatus(), QProcess::CrashExit);
        const QString printed = m_cups.printedSince(pagesBefore);
        QVERIFY2(printed.isEmpty(), qPrintable(printed));
        // and the register holds nothing of it
        QCOMPARE(test::runKart({"printed"}, m_folder.path(), QProcessEnvironment::systemEnvironment()).out, QString());
    }

private:
    bool jobOpen() const
    {
        QString active;
        m_cups.run("lpstat", {"-o"}, &active);
        return !active.trimmed().isEmpty();
    }

    test::PrivateCups m_cups;
    QTemporaryDir m_folder;
    QTemporaryDir m_data;
};

QTEST_GUILESS_MAIN(TestKartPrinting)
#include "tst_kart_printing.moc"
