// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "base/program_error.h"
#include "register/print_register.h"
#include "register/register_text.h"
#include "register/register_use.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace zarneko;

namespace {

// Every entry gets this moment unless told otherwise; the expected texts in printedBefore and
// texts spell it out in Turkish.
const QDateTime kEvening(QDate(2026, 12, 14), QTime(21, 5), Qt::UTC);

// An entry as an output records it, at a given time. The random state is
// not looked at: the register keeps what it is told.
RegisterEntry entry(bool fixed, qint64 first, qint64 sets, const QString &where = QStringLiteral("Ofis"),
    const QDateTime &when = kEvening)
{
    RegisterEntry made;
    made.cards.firstCard = first;
    made.cards.sets = sets;
    // A state that differs with the first card, so a read-back that swapped or dropped it would
    // fail the comparison in entriesReadBackWhole.
    made.cards.stateBefore = std::uint64_t(first) * 2654435761u;
    // Only "Rand" entries carry seedings: two pairs, at the first card and eight cards later.
    if (!fixed)
        made.cards.seedings = {{first, 1797292800u}, {first + 8, 1797292801u}};
    made.fixedSeries = fixed;
    made.where = where;
    made.source = QStringLiteral("test");
    made.when = when;
    return made;
}

// Entries written as "f1-100 r101-200": f for the fixed series, r for "Rand".
void recordAll(PrintRegister &printRegister, const QString &entries)
{
    // Words are split on spaces with empties skipped, so an empty string records nothing, as the
    // "empty register" row needs.
    for (const QString &word : entries.split(u' ', Qt::SkipEmptyParts)) {
        // mid(1) drops the leading f or r, leaving the two card numbers around the dash.
        const QStringList ends = word.mid(1).split(u'-');
        const qint64 first = ends[0].toLongLong();
        // Four cards make one set: "f1-100" gives first 1 and (100 - 1 + 1) / 4 = 25 sets;
        // "f8589934589-8589934592" gives one set.
        RegisterEntry made = entry(word[0] == u'f', first, (ends[1].toLongLong() - first + 1) / 4);
        printRegister.record(made);
    }
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty bytes, so comparisons against it still run.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failing check here returns from this helper only; QTest still marks the calling test as
    // failed.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The files set aside beside the register, with their bytes.
QStringList setAsideFiles(const QString &folder)
{
    // Returns bare names, sorted, not paths, so callers prepend the folder to read a file.
    return QDir(folder).entryList({QStringLiteral("*.bozuk-*")}, QDir::Files, QDir::Name);
}

// A SQLite file written by someone else.
void makeDatabase(const QString &path, const QStringList &statements)
{
    {
        // A named connection keeps this apart from any default connection; the inner scope
        // destroys the handle before removeDatabase below, which Qt needs to drop the connection
        // cleanly.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString &statement : statements)
            QVERIFY2(QSqlQuery(db).exec(statement), qPrintable(statement));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
}

// A folder in memory where there is one: the cut-short test opens a
// register thousands of times, and SQLite waits for the disk at each commit.
std::optional<QTemporaryDir> scratchFolder()
{
    std::optional<QTemporaryDir> folder;
    // A writable /dev/shm is memory-backed; QTemporaryDir replaces the XXXXXX with a unique
    // suffix.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        folder.emplace(QStringLiteral("/dev/shm/zarneko-register-XXXXXX"));
    else
        folder.emplace();
    // Both branches emplace, so the returned optional always holds a folder.
    return folder;
}

} // namespace

class TestPrintRegister : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // init runs before every test function and every data row, so each starts in an empty
        // folder.
        m_folder = scratchFolder();
        QVERIFY(m_folder->isValid());
        // The zarneko subfolder does not exist yet: PrintRegister must create it, or a test makes
        // it with mkpath before writing its own file.
        m_path = m_folder->filePath(QStringLiteral("zarneko/basilan-kartlar.sqlite"));
    }

    // failureReportedOnce installs a reporter that captures its local list; clearing it here keeps
    // later tests from calling into a dead lambda.
    void cleanup() { setRegisterReporter({}); }

    // Everything an entry holds comes back as it was written, oldest first,
    // also after the register is opened again.
    void entriesReadBackWhole()
    {
        // 25 sets from card 1 cover cards 1–100.
        RegisterEntry fixed = entry(true, 1, 25);
        RegisterEntry rand = entry(false, 101, 3, QStringLiteral("/tmp/akşam kartları.pdf"));
        rand.output = OutputKind::PdfFile;
        // A value above INT64_MAX checks that the unsigned state survives storage and reading
        // back.
        rand.cards.stateBefore = 0xFEDCBA9876543210ull; // above the signed range
        {
            PrintRegister printRegister(m_path);
            QVERIFY(printRegister.movedAside().isEmpty());
            printRegister.record(fixed);
            printRegister.record(rand);
            // record fills in the id of the entry it is given; the later entry gets the larger
            // one.
            QVERIFY(rand.id > fixed.id);
        }
        // A second register on the same file, so the values come from disk, not memory.
        PrintRegister printRegister(m_path);
        const std::vector<RegisterEntry> read = printRegister.entries();
        QCOMPARE(read.size(), std::size_t(2));
        // Pairs read[0] with the fixed entry and read[1] with rand, which holds only if entries()
        // returns oldest first.
        for (const auto &[written, back] : {std::pair {&fixed, &read[0]}, std::pair {&rand, &read[1]}}) {
            QCOMPARE(back->id, written->id);
            QCOMPARE(back->when, written->when);
            QVERIFY(back->cards == written->cards);
            QCOMPARE(back->fixedSeries, written->fixedSeries);
            QCOMPARE(back->output, written->output);
            QCOMPARE(back->where, written->where);
            QCOMPARE(back->source, written->source);
        }
        QVERIFY(read[0].fixedSeries);
        QVERIFY(!read[1].fixedSeries);
        // The unknown id 999 is skipped; the first entry back is rand, the first id asked for,
        // although fixed is older.
        QCOMPARE(printRegister.entries({rand.id, 999, fixed.id}).size(), std::size_t(2));
        QCOMPARE(printRegister.entries({rand.id, 999, fixed.id}).front().id, rand.id);
    }

    // The next card follows every card of the fixed series recorded; "Rand"
    // cards move nothing.
    void nextCard_data()
    {
        QTest::addColumn<QString>("entries");
        QTest::addColumn<qint64>("next");
        QTest::newRow("empty register") << QString() << qint64(1);
        QTest::newRow("one run") << "f1-100" << qint64(101);
        QTest::newRow("two runs") << "f1-100 f101-200" << qint64(201);
        // The next card follows the highest card recorded, not the latest entry: 301, with 101–200
        // left unused.
        QTest::newRow("a gap stays behind") << "f201-300 f1-100" << qint64(301);
        // The "Rand" entry over 101–400 leaves the next card at 101.
        QTest::newRow("rand cards count for nothing") << "f1-100 r101-400" << qint64(101);
        QTest::newRow("rand only") << "r1-100" << qint64(1);
        // Cards past the 32-bit range: one set, 8589934589–8589934592, so the next is 8589934593.
        QTest::newRow("far beyond 32 bits") << "f8589934589-8589934592" << qint64(8589934593);
    }
    void nextCard()
    {
        QFETCH(QString, entries);
        QFETCH(qint64, next);
        PrintRegister printRegister(m_path);
        recordAll(printRegister, entries);
        QCOMPARE(printRegister.nextCard(), next);
    }

    // Which entries of the fixed series already hold some of the cards.
    void printedBefore_data()
    {
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<QString>("text");
        QTest::newRow("the same cards") << qint64(1) << qint64(100)
                                        << "Kart 1–100 daha önce basıldı: 14 Aralık 2026, 21:05, yazıcı Ofis.";
        // Only the overlap is named: 97–196 against 1–100 gives 97–100.
        QTest::newRow("overlapping the end")
            << qint64(97) << qint64(196) << "Kart 97–100 daha önce basıldı: 14 Aralık 2026, 21:05, yazıcı Ofis.";
        // A single card is written without a range dash.
        QTest::newRow("one card") << qint64(100) << qint64(100)
                                  << "Kart 100 daha önce basıldı: 14 Aralık 2026, 21:05, yazıcı Ofis.";
        // 1–400 meets both fixed entries, one line each in card order, joined by a newline; the
        // "Rand" entry over 101–300 is not named.
        QTest::newRow("two entries") << qint64(1) << qint64(400)
                                     << "Kart 1–100 daha önce basıldı: 14 Aralık 2026, 21:05, yazıcı Ofis.\n"
                                        "Kart 301–400 daha önce basıldı: 14 Aralık 2026, 21:05, yazıcı Ofis.";
        // No fixed-series overlap gives an empty string.
        QTest::newRow("rand cards under the same numbers") << qint64(101) << qint64(300) << QString();
        QTest::newRow("after everything") << qint64(401) << qint64(500) << QString();
    }
    void printedBefore()
    {
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QFETCH(QString, text);
        PrintRegister printRegister(m_path);
        recordAll(printRegister, "f1-100 r101-300 f301-400");
        // fixedSeriesPrinted finds the entries; printedBeforeText clips each to the range asked
        // for.
        QCOMPARE(printedBeforeText(printRegister.fixedSeriesPrinted(first, last), first, last), text);
    }

    void texts()
    {
        // With no earlier fixed entry, the text is only the number.
        QCOMPARE(nextCardText(1, std::nullopt), "1");
        QCOMPARE(nextCardText(101, entry(true, 1, 25)), "101 (1–100 14 Aralık'ta basıldı)");
        const QDateTime september(QDate(2026, 9, 3), QTime(10, 0), Qt::UTC);
        // One set from card 1 is cards 1–4, hence "1–4".
        QCOMPARE(nextCardText(5, entry(true, 1, 1, "Ofis", september)), "5 (1–4 3 Eylül'de basıldı)");
        RegisterEntry saved = entry(false, 1, 25, "/home/dükkan/kartlar.pdf");
        saved.output = OutputKind::PdfFile;
        // 25 sets are listed as 25 pages; a non-fixed entry is "Rand", followed by the output
        // kind, the full path and the source in parentheses.
        QCOMPARE(listingLine(saved),
            "2026-12-14 21:05:00  1-100  25 sayfa  Rand  PDF dosyası /home/dükkan/kartlar.pdf  (test)");
        // For a PDF file, printedBeforeText names only the file, not its folder.
        QCOMPARE(printedBeforeText({saved}, 1, 100),
            "Kart 1–100 daha önce basıldı: 14 Aralık 2026, 21:05, PDF dosyası kartlar.pdf.");
    }

    // A file that is no register of this program is set aside as it was,
    // said in words, and a new register takes its place.
    void foreignFilesAreSetAside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a text file") << "text";
        QTest::newRow("another program's database") << "foreign";
        QTest::newRow("another program's id") << "application id";
        QTest::newRow("a damaged page") << "damaged page";
    }
    void foreignFilesAreSetAside()
    {
        QFETCH(QString, kind);
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        if (kind == "text") {
            // Plain text, not SQLite at all.
            writeBytes(m_path, "1-100 Ofis\n");
        } else if (kind == "foreign") {
            // A sound SQLite file whose tables are not the register's.
            makeDatabase(m_path, {"CREATE TABLE notes (text TEXT)", "INSERT INTO notes VALUES ('alışveriş')"});
        } else if (kind == "application id") {
            // A sound SQLite file with a table called entries but an application_id other than the
            // one this program sets.
            makeDatabase(m_path, {"PRAGMA application_id=1234", "CREATE TABLE entries (id INTEGER)"});
        } else {
            {
                PrintRegister printRegister(m_path);
                // 200 one-set entries grow the file past three 4096-byte pages.
                for (int i = 0; i < 200; ++i)
                    recordAll(printRegister, QStringLiteral("f%1-%2").arg(4 * i + 1).arg(4 * i + 4));
            }
            QByteArray bytes = bytesOf(m_path);
            // Makes sure the bytes overwritten below lie inside the file, on its third page, past
            // the first page.
            QVERIFY(bytes.size() > 3 * 4096);
            // Overwrites 100 bytes inside the third page with one fixed byte, leaving the header
            // intact.
            for (int i = 2 * 4096 + 100; i < 2 * 4096 + 200; ++i)
                bytes[i] = char(0xA5);
            writeBytes(m_path, bytes);
        }
        // Taken after the damage so it can be compared with the set-aside copy below.
        const QByteArray before = bytesOf(m_path);

        PrintRegister printRegister(m_path);
        const QStringList aside = setAsideFiles(QFileInfo(m_path).absolutePath());
        // Exactly one set-aside file, which also shows nothing was set aside twice.
        QCOMPARE(aside.size(), 1);
        // The message names the set-aside file; on failure QVERIFY2 prints the whole message.
        QVERIFY2(printRegister.movedAside().contains(aside.front()), qPrintable(printRegister.movedAside()));
        QVERIFY(printRegister.movedAside().contains("yeni bir kayıt başlatıldı"));
        // The set-aside copy holds the same bytes the file had before opening.
        QCOMPARE(bytesOf(QFileInfo(m_path).absolutePath() + u'/' + aside.front()), before);
        QVERIFY(printRegister.entries().empty());
        // The new register in its place accepts entries.
        recordAll(printRegister, "f1-4");
        QCOMPARE(printRegister.entries().size(), std::size_t(1));
    }

    // A register cut short anywhere (a full disk, a copy broken off) is
    // never read as a register: set aside with the bytes it had.
    void cutShortAtEveryByte_data()
    {
        QTest::addColumn<int>("length");
        // The data function builds one complete register in its own folder; m_whole carries its
        // bytes to every row.
        QTemporaryDir folder;
        const QString path = folder.filePath("r.sqlite");
        {
            PrintRegister printRegister(path);
            recordAll(printRegister, "f1-100 r101-200 f201-400");
        }
        m_whole = bytesOf(path);
        QVERIFY(m_whole.size() >= 3 * 4096);
        // Every length from 1 byte to one short of the whole file; zero is left out because an
        // empty file is kept, as wholeAndEmptyFilesAreKept checks.
        for (int length = 1; length < m_whole.size(); ++length)
            QTest::addRow("%d of %d bytes", length, int(m_whole.size())) << length;
    }
    void cutShortAtEveryByte()
    {
        QFETCH(int, length);
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        // The folder is fresh for each row, so the single set-aside file found below is this
        // row's.
        writeBytes(m_path, m_whole.left(length));
        PrintRegister printRegister(m_path);
        QVERIFY(!printRegister.movedAside().isEmpty());
        const QStringList aside = setAsideFiles(QFileInfo(m_path).absolutePath());
        QCOMPARE(aside.size(), 1);
        // The set-aside file is exactly as long as what was written, so its bytes were kept.
        QCOMPARE(QFileInfo(QFileInfo(m_path).absolutePath() + u'/' + aside.front()).size(), qint64(length));
        QVERIFY(printRegister.entries().empty());
    }

    // The whole file reads back; an empty file is a register another
    // program is making, not a damaged one.
    void wholeAndEmptyFilesAreKept()
    {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        // A zero-byte file, as exists while another program is still creating the register.
        writeBytes(m_path, QByteArray());
        {
            PrintRegister printRegister(m_path);
            QVERIFY(printRegister.movedAside().isEmpty());
            recordAll(printRegister, "f1-100");
        }
        PrintRegister printRegister(m_path);
        QVERIFY(printRegister.movedAside().isEmpty());
        // Reopening sees the entry recorded into the once-empty file: 1–100, so the next card is
        // 101.
        QCOMPARE(printRegister.nextCard(), 101);
        QVERIFY(setAsideFiles(QFileInfo(m_path).absolutePath()).isEmpty());
    }

    // Two damaged registers in a row: the second never replaces the first.
    void setAsideNeverOverwrites()
    {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        for (const QByteArray &bytes : {QByteArray("birinci"), QByteArray("ikinci")}) {
            // The file is removed before each write, so the second damaged register is a new file,
            // not the first one renamed back.
            QFile::remove(m_path);
            writeBytes(m_path, bytes);
            PrintRegister printRegister(m_path);
            QVERIFY(!printRegister.movedAside().isEmpty());
        }
        QStringList aside = setAsideFiles(QFileInfo(m_path).absolutePath());
        QCOMPARE(aside.size(), 2);
        QStringList contents;
        for (const QString &name : aside)
            contents << QString::fromUtf8(bytesOf(QFileInfo(m_path).absolutePath() + u'/' + name));
        // Sorted because set-aside names need not sort in the order they were written.
        contents.sort();
        QCOMPARE(contents, QStringList({"birinci", "ikinci"}));
    }

    // A register written by a newer program is sound: left alone, not used.
    void newerRegisterIsLeftAlone()
    {
        {
            PrintRegister printRegister(m_path);
            recordAll(printRegister, "f1-100");
        }
        // Raises SQLite's user_version to 2 on a real register, which the test expects to be read
        // as written by a newer program.
        makeDatabase(m_path, {"PRAGMA user_version=2"});
        const QByteArray before = bytesOf(m_path);
        try {
            // The constructor must throw ProgramError; reaching QFAIL means it opened the file.
            PrintRegister printRegister(m_path);
            QFAIL("a newer register was opened");
        } catch (const ProgramError &error) {
            QVERIFY2(error.message().contains("daha yeni bir sürüm"), qPrintable(error.message()));
        }
        // The file is untouched and nothing is set aside.
        QCOMPARE(bytesOf(m_path), before);
        QVERIFY(setAsideFiles(QFileInfo(m_path).absolutePath()).isEmpty());
    }

    // Two programs writing at the same time both get every entry in.
    void twoProcessesWriteAtOnce()
    {
        {
            PrintRegister printRegister(m_path); // made before, so both only write
        }
        // Each writer records kEach one-set entries, one register open per entry: the first from
        // card 1 to 4 × 150 = 600, the second from 100001 to 100600, so their cards never overlap.
        constexpr int kEach = 150;
        QProcess first;
        QProcess second;
        first.start(ZARNEKO_REGISTER_WRITER, {m_path, "1", QString::number(kEach)});
        second.start(ZARNEKO_REGISTER_WRITER, {m_path, "100001", QString::number(kEach)});
        for (QProcess *writer : {&first, &second}) {
            // Two minutes per writer; empty standard error means neither caught a ProgramError.
            QVERIFY(writer->waitForFinished(120'000));
            QCOMPARE(writer->readAllStandardError(), QByteArray());
            QCOMPARE(writer->exitCode(), 0);
        }
        PrintRegister printRegister(m_path);
        const std::vector<RegisterEntry> entries = printRegister.entries();
        QCOMPARE(int(entries.size()), 2 * kEach);
        // Every one-set entry of each writer lies inside its own card range, so each range finds
        // all kEach entries.
        QCOMPARE(printRegister.fixedSeriesPrinted(1, 4 * kEach).size(), std::size_t(kEach));
        QCOMPARE(printRegister.fixedSeriesPrinted(100001, 100000 + 4 * kEach).size(), std::size_t(kEach));
    }

    // A register that cannot be opened is reported the first time only; the
    // command goes on.
    void failureReportedOnce()
    {
        // A plain file where a folder must go, so creating the register's folder under it fails.
        const QString blocker = m_folder->filePath("data");
        writeBytes(blocker, "not a folder");
        // The expected message below shows that useRegister builds the register path from
        // XDG_DATA_HOME.
        qputenv("XDG_DATA_HOME", QFile::encodeName(blocker));
        QStringList reports;
        setRegisterReporter([&](const QString &message) { reports << message; });
        // The reported-once flag outlives single tests, so it is cleared before counting reports.
        forgetRegisterFailureReported();
        int used = 0;
        // Both calls fail without running the callback, and only the first failure is reported.
        QVERIFY(!useRegister([&](PrintRegister &) { ++used; }));
        QVERIFY(!useRegister([&](PrintRegister &) { ++used; }));
        QCOMPARE(used, 0);
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports.front().startsWith("Basılan kartların kaydı (" + blocker
                     + "/zarneko/basilan-kartlar.sqlite) "
                       "açılamadı: klasörü oluşturulamadı. Baskı yine de yapılır"),
            qPrintable(reports.front()));

        // A damaged one set aside is said every time it happens.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_folder->path()));
        // With XDG_DATA_HOME pointing at the test folder, the path useRegister builds is m_path.
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        writeBytes(m_path, "bozuk");
        // The damaged file is set aside and a new register opened, so the call succeeds and the
        // callback runs once.
        QVERIFY(useRegister([&](PrintRegister &) { ++used; }));
        QCOMPARE(used, 1);
        QCOMPARE(reports.size(), 2);
        QVERIFY(reports.back().contains("kenara alındı"));
    }

private:
    // Replaced in init before every test function and data row.
    std::optional<QTemporaryDir> m_folder;
    QString m_path;
    // Filled only by cutShortAtEveryByte_data, read by each of its rows.
    QByteArray m_whole;
};

QTEST_GUILESS_MAIN(TestPrintRegister)
#include "tst_print_register.moc"
