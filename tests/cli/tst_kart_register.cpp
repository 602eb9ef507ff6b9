// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// zarneko-kart and the register of printed cards: each saved run leaves one
// entry, --next continues the series, cards printed before stop a run unless
// --again, and a register in trouble never stops one.
#include "kart_process.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace zarneko;

namespace {

// What `zarneko-kart printed` says of a saved run, less its date and time.
QString listed(const QString &range, int sheets, const QString &pdf)
{
    // Fields are separated by two spaces, and the range uses a plain hyphen. A run of 25 sheets at
    // four cards a sheet lists as 1-100.
    return QStringLiteral("%1  %2 sayfa  sabit dizi  PDF dosyası %3  (zarneko-kart pdf)")
        .arg(range)
        .arg(sheets)
        .arg(pdf);
}

// Strips the leading "date time  " stamp from each listed line so the rest can be compared
// exactly. If any line lacks the stamp, the whole result collapses into one "no time: …" entry, so
// the comparison fails and shows that line. An empty listing gives an empty list because empty
// parts are skipped.
QStringList withoutTimes(const QString &listing)
{
    // Anchored at the start so that only a stamp heading the line is matched and removed.
    static const QRegularExpression time(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  "));
    QStringList lines = listing.split(u'\n', Qt::SkipEmptyParts);
    for (QString &line : lines) {
        if (!time.match(line).hasMatch())
            return {QStringLiteral("no time: ") + line};
        line.remove(time);
    }
    return lines;
}

} // namespace

// Each test drives the program as a separate process against a register kept inside a fresh
// temporary folder.
class TestKartRegister : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this before every test function and every data row, so each starts with a new
    // folder and an empty register. Emplacing destroys the previous QTemporaryDir first.
    // XDG_DATA_HOME points at a "data" subfolder that does not exist yet, and TZ fixes the time
    // zone that the child processes see.
    void init()
    {
        QVERIFY(m_folder.emplace().isValid());
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), m_folder->filePath(QStringLiteral("data")));
        m_environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    }

    // Each saved run is one line, newest last; --next goes on after them.
    void savedRunsAreListed()
    {
        // An empty register lists nothing and offers card 1 as the next card.
        QCOMPARE(kart({"printed"}).out, QString());
        QCOMPARE(kart({"printed", "--next"}).out, "1\n");
        // 25 sheets at four cards each cover cards 1–100, so the next card becomes 101.
        QCOMPARE(kart({"pdf", "--sheets", "25", "-o", "a.pdf"}).status, 0);
        QCOMPARE(kart({"printed", "--next"}).out, "101\n");
        // Continuing from 101, two sheets cover 101–108, which leaves 109 as the next card.
        const test::KartRun next = kart({"pdf", "--sheets", "2", "--next", "-o", "b.pdf"});
        QCOMPARE(next.err, QString());
        QCOMPARE(next.status, 0);
        const test::KartRun printed = kart({"printed"});
        QCOMPARE(printed.status, 0);
        QCOMPARE(withoutTimes(printed.out),
            QStringList(
                {listed("1-100", 25, m_folder->filePath("a.pdf")), listed("101-108", 2, m_folder->filePath("b.pdf"))}));
        QCOMPARE(kart({"printed", "--next"}).out, "109\n");
    }

    // The sheets --next makes are the sheets of the series walked on from card 1.
    void continuedSeriesIsTheSeriesWalkedOn()
    {
        // first.pdf covers cards 1–12 and next.pdf continues at 13. walked.pdf restarts at card 1
        // and needs --again because those cards are already registered. Page p of next.pdf must
        // therefore equal page 3 + p of walked.pdf.
        QCOMPARE(kart({"pdf", "--sheets", "3", "-o", "first.pdf"}).status, 0);
        QCOMPARE(kart({"pdf", "--sheets", "2", "--next", "-o", "next.pdf"}).status, 0);
        QCOMPARE(kart({"pdf", "--sheets", "5", "--again", "-o", "walked.pdf"}).status, 0);
        for (int page = 1; page <= 2; ++page)
            QVERIFY(test::pdfPage(m_folder->filePath("next.pdf"), page)
                == test::pdfPage(m_folder->filePath("walked.pdf"), 3 + page));
    }

    // Cards of the fixed series the register holds stop a run, with when and
    // where they went, unless --again; nothing is written then.
    void printedBeforeStops_data()
    {
        QTest::addColumn<QStringList>("run");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // %1 marks where the date goes. The test later splits the message at %1 and matches the
        // date by pattern, because the date depends on when the test runs.
        const QString when = QStringLiteral("daha önce basıldı: %1, PDF dosyası ilk.pdf.\n");
        QTest::newRow("the same cards") << QStringList {"--sheets", "25"} << 1 << "Kart 1–100 " + when;
        // Cards 97–196 overlap the registered 1–100 only in 97–100, so only that part is reported.
        QTest::newRow("some of them") << QStringList {"--sheets", "25", "--from-card", "97"} << 1
                                      << "Kart 97–100 " + when;
        QTest::newRow("again, asked for") << QStringList {"--sheets", "25", "--again"} << 0 << QString();
        QTest::newRow("the cards after them") << QStringList {"--sheets", "25", "--from-card", "101"} << 0 << QString();
    }
    void printedBeforeStops()
    {
        QFETCH(QStringList, run);
        QFETCH(int, status);
        QFETCH(QString, message);
        // Every row first saves cards 1–100 as ilk.pdf; init has emptied the register before each
        // row.
        QCOMPARE(kart({"pdf", "--sheets", "25", "-o", "ilk.pdf"}).status, 0);
        const test::KartRun again = kart(QStringList {"pdf", "-o", "yine.pdf"} + run);
        QCOMPARE(again.status, status);
        // Each register entry is one line of `printed`, so counting newlines counts entries.
        const int entries = int(kart({"printed"}).out.count(u'\n'));
        if (status == 0) {
            QCOMPARE(again.err, QString());
            QCOMPARE(entries, 2);
            return;
        }
        const QStringList around = message.split("%1");
        // The date is matched as a number, a word, a four-digit year and a time.
        // UseUnicodePropertiesOption lets \w match letters outside ASCII.
        const QRegularExpression said("^zarneko-kart: " + QRegularExpression::escape(around[0])
                + "\\d+ \\w+ \\d{4}, \\d\\d:\\d\\d" + QRegularExpression::escape(around[1])
                + "Yine de basmak için --again verin\\.\n$",
            QRegularExpression::UseUnicodePropertiesOption);
        QVERIFY2(said.match(again.err).hasMatch(), qPrintable(again.err));
        // A stopped run leaves neither the output file nor a new register entry.
        QVERIFY(!QFile::exists(m_folder->filePath("yine.pdf")));
        QCOMPARE(entries, 1);
    }

    void wrongStarts_data()
    {
        QTest::addColumn<QStringList>("run");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("--next and --from-card")
            << QStringList {"--sheets", "1", "--next", "--from-card", "5"} << 2
            << "zarneko-kart: --from-card ile --next birlikte verilmez: ya ilk kartı verin ya da kayıttan alın.\n"
               "Kullanımı görmek için: zarneko-kart pdf --help\n";
        QTest::newRow("zero") << QStringList {"--sheets", "1", "--from-card", "0"} << 2
                              << "zarneko-kart: Kart numarası 0 olamaz; kartlar 1 numaradan başlar.\n"
                                 "Kullanımı görmek için: zarneko-kart pdf --help\n";
        QTest::newRow("negative") << QStringList {"--sheets", "1", "--from-card", "-4"} << 2
                                  << "zarneko-kart: \"-4\" eksi bir sayı; kart numaraları 1 ile 10000000000 "
                                     "arasındadır.\nKullanımı görmek için: zarneko-kart pdf --help\n";
        // Usage errors exit with status 2 and add the help hint. Running past the last card exits
        // with status 1 and has no hint.
        QTest::newRow("--next past the last card")
            << QStringList {"--sheets", "2", "--next"} << 1
            << "zarneko-kart: Kayda göre sıradaki kart 10000000001; 2 sayfa son kartı (10000000000) geçiyor.\n";
    }
    void wrongStarts()
    {
        QFETCH(QStringList, run);
        QFETCH(int, status);
        QFETCH(QString, message);
        // One sheet from 9999999997 covers cards up to 10000000000, which is kLastCardNumber. The
        // register's next card is then 10000000001, so the --next row cannot start.
        QCOMPARE(kart({"pdf", "--sheets", "1", "--from-card", "9999999997", "-o", "son.pdf"}).status, 0);
        const test::KartRun wrong = kart(QStringList {"pdf", "-o", "yanlis.pdf"} + run);
        QCOMPARE(wrong.err, message);
        QCOMPARE(wrong.status, status);
        QVERIFY(!QFile::exists(m_folder->filePath("yanlis.pdf")));
        QCOMPARE(kart({"printed"}).out.count(u'\n'), 1);
    }

    // A register that cannot be opened is one line of warning: the file is
    // still written and the status is that of the run. Only the register's
    // own commands fail.
    void registerInTroubleStopsNothing()
    {
        // A plain file named "data" sits where XDG_DATA_HOME points, so the register cannot be
        // opened beneath it.
        QFile blocker(m_folder->filePath("data"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const test::KartRun run = kart({"pdf", "--sheets", "1", "-o", "a.pdf"});
        QCOMPARE(run.status, 0);
        QVERIFY(QFile::exists(m_folder->filePath("a.pdf")));
        QCOMPARE(run.err.count(u'\n'), 1);
        QVERIFY2(run.err.startsWith("zarneko-kart: Basılan kartların kaydı ("), qPrintable(run.err));
        QVERIFY(run.err.contains("Baskı yine de yapılır, ama kayda geçmez"));
        // Listing the register and continuing with --next both need the register itself, so only
        // these two commands fail.
        QCOMPARE(kart({"printed"}).status, 1);
        QCOMPARE(kart({"pdf", "--sheets", "1", "--next", "-o", "b.pdf"}).status, 1);
    }

    // A damaged register is set aside, said once, and the run goes into a new one.
    void damagedRegisterIsSetAside()
    {
        // The register file holds only the text that SQLite databases begin with and nothing after
        // it, so it cannot be opened as a database.
        QDir().mkpath(m_folder->filePath("data/zarneko"));
        QFile damaged(m_folder->filePath("data/zarneko/basilan-kartlar.sqlite"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("SQLite format 3");
        damaged.close();
        const test::KartRun run = kart({"pdf", "--sheets", "1", "-o", "a.pdf"});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.contains("kenara alındı ve yeni bir kayıt başlatıldı"), qPrintable(run.err));
        // The damaged file is kept under a name containing ".bozuk-", and exactly one such copy
        // exists.
        QCOMPARE(QDir(m_folder->filePath("data/zarneko")).entryList({"*.bozuk-*"}).size(), 1);
        const test::KartRun printed = kart({"printed"});
        QCOMPARE(printed.err, QString());
        // The new register holds only this run: one sheet, cards 1–4.
        QCOMPARE(withoutTimes(printed.out), QStringList {listed("1-4", 1, m_folder->filePath("a.pdf"))});
    }

private:
    // Runs the program inside the temporary folder, so relative -o paths land there, with the
    // environment that init prepared.
    test::KartRun kart(const QStringList &arguments)
    {
        return test::runKart(arguments, m_folder->path(), m_environment);
    }

    // Kept in an optional so that init can replace it with a new directory before each test.
    std::optional<QTemporaryDir> m_folder;
    QProcessEnvironment m_environment;
};

QTEST_GUILESS_MAIN(TestKartRegister)
#include "tst_kart_register.moc"
