// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The saved game: written whole, read back exactly, and any other file
// reported and moved aside, never overwritten.
#include "base/program_error.h"
#include "file_bytes.h"
#include "game/game_file.h"
#include "printed_runs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zarneko;

namespace {

GameRecord sampleRecord()
{
    return {CardsInPlay::parse(QStringLiteral("1-400, 801-1200, 2147483647")), {17, 5, 90, 1, 44}};
}

// The reason decodeGame gives, or "" when it reads the bytes.
QString reason(const QByteArray &bytes)
{
    try {
        decodeGame(bytes);
    } catch (const ProgramError &failure) {
        return failure.message();
    }
    return {};
}

// The bytes of a record with its checksum made anew, as a careful hand edit
// or another program would write them.
QByteArray resealed(QByteArray lines)
{
    return lines + "sha256 " + QCryptographicHash::hash(lines, QCryptographicHash::Sha256).toHex() + '\n';
}

// A game with cards printed with "Rand" besides typed ones.
GameRecord recordWithRuns()
{
    return {CardsInPlay::of(QStringLiteral("1-400"),
                {printWithRand(401, 25, 1797292800, QStringLiteral("14 Aralık 21:05 (Rand)")).run,
                    printWithRand(9999999901, 25, 1797292900, QStringLiteral("15 Aralık 10:12 (Rand)")).run}),
        {17, 5, 90}, false};
}

} // namespace

class TestGameFile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void layout()
    {
        const QByteArray expected
            = resealed("zarneko-cekilis game\nversion 2\ncards 1-4, 9\ncalls 90 1 45\nplaying-on no\n");
        QCOMPARE(encodeGame({CardsInPlay::parse(QStringLiteral("9, 1-4")), {90, 1, 45}}), expected);
        QCOMPARE(encodeGame({CardsInPlay::parse(QStringLiteral("3")), {}, false}),
            resealed("zarneko-cekilis game\nversion 2\ncards 3\ncalls\nplaying-on no\n"));
        QCOMPARE(encodeGame({CardsInPlay::parse(QStringLiteral("3")), {7}, true}),
            resealed("zarneko-cekilis game\nversion 2\ncards 3\ncalls 7\nplaying-on yes\n"));
    }

    // Runs printed with "Rand" are saved with all it takes to make their
    // cards again: the first card, the sets, the state before them, each
    // clock seeding, and the print's name.
    void layoutWithRuns()
    {
        RunOrigin origin = RunOrigin::ofFixedSeries(401, 2);
        origin.stateBefore = 1234567890123;
        origin.seedings = {{401, 1797292800}, {405, 1797292801}};
        RunOrigin seeded = RunOrigin::ofFixedSeries(9, 1);
        seeded.stateBefore = 18446744073709551615u;
        seeded.seedings = {{9, 7}};
        const GameRecord record {CardsInPlay::of(QString(),
                                     {{origin, false, QStringLiteral("14 Aralık 21:05 (Rand)")}, {seeded, false, {}}}),
            {90, 1}, true};
        const QByteArray expected = resealed("zarneko-cekilis game\nversion 3\ncards \n"
                                             "run 9 1 18446744073709551615 9:7 \n"
                                             "run 401 2 1234567890123 401:1797292800,405:1797292801 14 Aral\xc4\xb1k "
                                             "21:05 (Rand)\n"
                                             "calls 90 1\nplaying-on yes\n");
        QCOMPARE(encodeGame(record), expected);
        QVERIFY(decodeGame(expected) == record);
    }

    // A game of typed cards is saved in the second layout, so that earlier
    // programs read it too, and games they saved are read as they were.
    void readsTheSecondVersion()
    {
        const QByteArray old
            = resealed("zarneko-cekilis game\nversion 2\ncards 1-4, 9\ncalls 90 1 45\nplaying-on yes\n");
        QVERIFY(decodeGame(old) == (GameRecord {CardsInPlay::parse(QStringLiteral("1-4, 9")), {90, 1, 45}, true}));
        QCOMPARE(encodeGame(decodeGame(old)), old);
    }

    // Games saved before the organiser could play on after a full card are
    // read as they were: nobody chose to play on.
    void readsTheFirstVersion()
    {
        const QByteArray old = resealed("zarneko-cekilis game\nversion 1\ncards 1-4, 9\ncalls 90 1 45\n");
        QVERIFY(decodeGame(old) == (GameRecord {CardsInPlay::parse(QStringLiteral("1-4, 9")), {90, 1, 45}, false}));
        QCOMPARE(reason(old.first(old.size() - 1)), QStringLiteral("kayıt eksik ya da bozuk"));
        QCOMPARE(reason(resealed("zarneko-cekilis game\nversion 1\ncards 1-4\ncalls 9\nplaying-on yes\n")),
            QStringLiteral("kayıt eksik ya da bozuk"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("cards");
        QTest::addColumn<QList<int>>("calls");
        QTest::addColumn<bool>("playingOn");
        QTest::newRow("no call yet") << "1-400" << QList<int> {} << false;
        QTest::newRow("some calls") << "1-400, 801-1200, 2147483647" << QList<int> {17, 5, 90, 1, 44} << false;
        QList<int> all;
        for (int k = 1; k <= 90; ++k)
            all << 37 * k % 91;
        QTest::newRow("all 90, played on") << "1000000-1999999" << all << true;
        QTest::newRow("with runs printed with \"Rand\"") << "" << QList<int> {17, 5} << false;
    }
    void roundTrip()
    {
        QFETCH(QString, cards);
        QFETCH(QList<int>, calls);
        QFETCH(bool, playingOn);
        // The game with runs survives a restart without any register.
        const GameRecord record {cards.isEmpty() ? recordWithRuns().cards : CardsInPlay::parse(cards),
            {calls.begin(), calls.end()}, playingOn};
        QVERIFY(decodeGame(encodeGame(record)) == record);

        GameFile file(m_dir->filePath(QStringLiteral("data/zarneko-cekilis/oyun.zcek")));
        file.save(record);
        const GameFile::Found found = file.open();
        QVERIFY(found.game == record);
        QCOMPARE(found.problem, QString());
    }

    // A file cut off after any number of bytes, as a full disk or a power cut
    // might leave one, is reported, never read as a game.
    void fileCutAtEveryByte()
    {
        for (const GameRecord &record : {sampleRecord(), recordWithRuns()}) {
            const QByteArray whole = encodeGame(record);
            for (qsizetype size = 0; size < whole.size(); ++size) {
                const QString why = reason(whole.first(size));
                QVERIFY2(why.startsWith(QStringLiteral("kayıt eksik ya da bozuk")),
                    qPrintable(QStringLiteral("cut after %1 bytes: \"%2\"").arg(size).arg(why)));
            }
            QCOMPARE(reason(whole), QString());
        }
    }

    // Every single byte changed: the checksum or the layout gives it away.
    void everyByteChanged()
    {
        for (const GameRecord &record : {sampleRecord(), recordWithRuns()}) {
            const QByteArray whole = encodeGame(record);
            for (qsizetype at = 0; at < whole.size(); ++at) {
                QByteArray changed = whole;
                changed[at] = char(changed[at] ^ 0x04);
                QVERIFY2(!reason(changed).isEmpty(), qPrintable(QStringLiteral("byte %1 changed").arg(at)));
            }
        }
    }

    void otherFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QString damaged = QStringLiteral("kayıt eksik ya da bozuk");
        QTest::newRow("empty") << QByteArray() << "kayıt eksik ya da bozuk (dosya boş)";
        QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                   << "bu dosya bir Zarneko Çekiliş oyun kaydı değil";
        QTest::newRow("a text") << QByteArray("cards 1-400\n") << "bu dosya bir Zarneko Çekiliş oyun kaydı değil";
        QTest::newRow("newer version")
            << QByteArray("zarneko-cekilis game\nversion 4\nanything at all\n")
            << "bu kayıt programın başka bir sürümünden (kayıt sürümü 4; bu program 3 ve öncesini okur)";
        QTest::newRow("sealed, playing on neither yes nor no")
            << resealed("zarneko-cekilis game\nversion 2\ncards 1-400\ncalls 3\nplaying-on maybe\n") << damaged;
        QTest::newRow("sealed, second version without playing on")
            << resealed("zarneko-cekilis game\nversion 2\ncards 1-400\ncalls 3\n") << damaged;
        QTest::newRow("checksum of other lines")
            << QByteArray(encodeGame(sampleRecord()).replace("calls 17", "calls 18"))
            << "kayıt eksik ya da bozuk (denetim toplamı tutmuyor)";
        QTest::newRow("line added") << QByteArray(encodeGame(sampleRecord()) + "more\n") << damaged;
        QTest::newRow("line ends changed by an editor") << QByteArray(encodeGame(sampleRecord()).replace('\n', "\r\n"))
                                                        << "bu dosya bir Zarneko Çekiliş oyun kaydı değil";
        QTest::newRow("sealed, cards overlapping")
            << resealed("zarneko-cekilis game\nversion 2\ncards 1-400, 5\ncalls 3\nplaying-on no\n")
            << "kayıt eksik ya da bozuk (\"1-400\" ile \"5\" aralıkları çakışıyor; bir kart oyunda bir kez olabilir.)";
        QTest::newRow("sealed, number called twice")
            << resealed("zarneko-cekilis game\nversion 2\ncards 1-400\ncalls 3 4 3\nplaying-on no\n")
            << "kayıt eksik ya da bozuk (çekilen sayılar geçersiz)";
        QTest::newRow("sealed, number 91")
            << resealed("zarneko-cekilis game\nversion 2\ncards 1-400\ncalls 91\nplaying-on no\n")
            << "kayıt eksik ya da bozuk (çekilen sayılar geçersiz)";
        QTest::newRow("sealed, two spaces")
            << resealed("zarneko-cekilis game\nversion 2\ncards 1-400\ncalls 3  4\nplaying-on no\n")
            << "kayıt eksik ya da bozuk (çekilen sayılar geçersiz)";
        QTest::newRow("sealed, third version without a run")
            << resealed("zarneko-cekilis game\nversion 3\ncards 1-400\ncalls 3\nplaying-on no\n") << damaged;
        QTest::newRow("sealed, a run's state no number")
            << resealed("zarneko-cekilis game\nversion 3\ncards\nrun 1 25 x - R\ncalls 3\nplaying-on no\n")
            << "kayıt eksik ya da bozuk (kart dizisi okunamadı)";
        QTest::newRow("sealed, a run's seeding without its card")
            << resealed("zarneko-cekilis game\nversion 3\ncards\nrun 1 25 7 :5 R\ncalls 3\nplaying-on no\n")
            << "kayıt eksik ya da bozuk (kart dizisi okunamadı)";
        QTest::newRow("sealed, a run over a typed range")
            << resealed("zarneko-cekilis game\nversion 3\ncards 1-4\nrun 1 25 7 1:5 R\ncalls 3\nplaying-on no\n")
            << "kayıt eksik ya da bozuk (Kart 1–4 iki kez seçildi: R ve yazılan 1-4. Bu numaralarda iki ayrı kart "
               "var; bir numara oyunda tek bir kartın olabilir: birini seçimden çıkarın.)";
        QTest::newRow("sealed, a run past the last card")
            << resealed("zarneko-cekilis game\nversion 3\ncards\nrun 9999999997 2 7 - R\ncalls 3\nplaying-on no\n")
            << "kayıt eksik ya da bozuk (R: kayıttaki kart numaraları geçersiz (9999999997 numaralı karttan 2 set).)";
        QTest::newRow("sealed, lines swapped")
            << resealed("zarneko-cekilis game\nversion 2\ncalls 3\ncards 1-400\nplaying-on no\n") << damaged;
    }
    void otherFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QCOMPARE(::reason(bytes), reason);
    }

    // Start-up with a file it cannot read: the problem names the reason and
    // where the file went; the file is there whole; the next game saves anew.
    void damagedFileMovedAside()
    {
        const QString path = m_dir->filePath(QStringLiteral("oyun.zcek"));
        const QByteArray cut = encodeGame(sampleRecord()).first(60);
        writeAll(path, cut);
        GameFile file(path);
        const GameFile::Found found = file.open();
        QVERIFY(!found.game);
        const QStringList aside = QDir(m_dir->path()).entryList({QStringLiteral("oyun.zcek.bozuk-*")});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readAll(m_dir->filePath(aside.front())), cut);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(found.problem,
            QStringLiteral("Kayıtlı oyun açılamadı: kayıt eksik ya da bozuk. Dosya \"%1\" adıyla kenara alındı; yeni "
                           "bir oyun başlatabilirsiniz.")
                .arg(QDir::toNativeSeparators(m_dir->filePath(aside.front()))));

        // Another bad file within the same second gets a name of its own.
        writeAll(path, "foreign");
        QVERIFY(file.open().problem.contains(QStringLiteral("oyun kaydı değil")));
        QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("oyun.zcek.bozuk-*")}).size(), 2);

        file.save(sampleRecord());
        QVERIFY(file.open().game == sampleRecord());
    }

    // Under the save file's name, something that is no regular file: it is
    // not opened (a named pipe would wait for a writer for ever, a link to
    // /dev/zero would be read without end) but reported and moved aside,
    // whatever it leads to left as it was; the next game is saved in a
    // regular file.
    void onlyARegularFileIsRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("link to /dev/zero") << "/dev/zero";
        QTest::newRow("link to /dev/null") << "/dev/null";
        QTest::newRow("link to nowhere") << "nowhere";
        QTest::newRow("folder") << "folder";
    }
    void onlyARegularFileIsRead()
    {
        QFETCH(QString, kind);
        const QString path = m_dir->filePath(QStringLiteral("oyun.zcek"));
        if (kind == QStringLiteral("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == QStringLiteral("folder"))
            QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("oyun.zcek")));
        else
            QVERIFY(QFile::link(
                kind == QStringLiteral("nowhere") ? m_dir->filePath(QStringLiteral("nowhere")) : kind, path));
        GameFile file(path);
        const GameFile::Found found = file.open();
        QVERIFY(!found.game);
        QVERIFY2(found.problem.startsWith(QStringLiteral("Kayıtlı oyun açılamadı: bu ad bir dosyanın değil (bir "
                                                         "klasör, aygıt, adlandırılmış boru ya da boşa çıkan bir "
                                                         "bağlantı). Dosya \"")),
            qPrintable(found.problem));
        QVERIFY(!QFileInfo(path).exists() && !QFileInfo(path).isSymLink());
        QCOMPARE(QDir(m_dir->path())
                     .entryList({QStringLiteral("oyun.zcek.bozuk-*")}, QDir::AllEntries | QDir::System)
                     .size(),
            1);

        file.save(sampleRecord());
        QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        QVERIFY(file.open().game == sampleRecord());
    }

    // A save file that is a link is read where it leads, and then replaced
    // by a regular file: the file it led to is never written.
    void linkedSaveReplacedNotWrittenThrough()
    {
        const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere.zcek"));
        const QString path = m_dir->filePath(QStringLiteral("oyun.zcek"));
        const QByteArray old = encodeGame(sampleRecord());
        writeAll(elsewhere, old);
        QVERIFY(QFile::link(elsewhere, path));
        GameFile file(path);
        QVERIFY(file.open().game == sampleRecord());

        GameRecord later = sampleRecord();
        later.calls.push_back(2);
        file.save(later);
        QCOMPARE(readAll(elsewhere), old);
        QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        QVERIFY(file.open().game == later);
    }

    // A file larger than any game is not read into memory.
    void oversizedFileNotRead()
    {
        const QString path = m_dir->filePath(QStringLiteral("oyun.zcek"));
        {
            QFile big(path);
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.resize(qint64(33) << 20));
        }
        const GameFile::Found found = GameFile(path).open();
        QVERIFY(!found.game);
        QVERIFY(found.problem.startsWith(
            QStringLiteral("Kayıtlı oyun açılamadı: bu dosya bir Zarneko Çekiliş oyun kaydı olamayacak kadar büyük.")));
    }

    void noFileNoProblem()
    {
        const GameFile::Found found = GameFile(m_dir->filePath(QStringLiteral("oyun.zcek"))).open();
        QVERIFY(!found.game);
        QCOMPARE(found.problem, QString());
    }

    void saveFailureReported()
    {
        const QString blocker = m_dir->filePath(QStringLiteral("data"));
        writeAll(blocker, "a file where the folder should be");
        const QString path = blocker + QStringLiteral("/oyun.zcek");
        try {
            GameFile(path).save(sampleRecord());
            QFAIL("saved into a folder that is a file");
        } catch (const ProgramError &failure) {
            QCOMPARE(failure.message(),
                QStringLiteral("Oyun \"%1\" dosyasına kaydedilemedi: klasörü oluşturulamadı").arg(path));
        }
    }

    // A failed save leaves the last saved game as it was.
    void failedSaveKeepsTheOldGame()
    {
        const QString path = m_dir->filePath(QStringLiteral("oyun.zcek"));
        GameFile file(path);
        file.save(sampleRecord());
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
        if (QFile(m_dir->filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly))
            QSKIP("running with rights that write into read-only folders");
        GameRecord later = sampleRecord();
        later.calls.push_back(2);
        QVERIFY_THROWS_EXCEPTION(ProgramError, file.save(later));
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(file.open().game == sampleRecord());
    }

    // One caller window at a time plays the saved game: a second one is
    // refused while the first runs, in this process or another; a claim
    // left by a program that ended is taken over.
    void oneClaimAtATime()
    {
        const GameFile file(m_dir->filePath(QStringLiteral("data/oyun.zcek")));
        const auto refused = [&file] {
            try {
                file.claim();
            } catch (const ProgramError &failure) {
                return failure.message();
            }
            return QString();
        };
        const QString held = QStringLiteral("Zarneko Çekiliş başka bir pencerede zaten açık. Aynı anda tek oyun "
                                            "yürütülebilir: açık olan pencereyi kullanın ya da önce onu kapatın.");
        std::unique_ptr<QLockFile> first = file.claim();
        QVERIFY(first);
        QCOMPARE(refused(), held);
        first.reset();
        QVERIFY(file.claim());

        // Another program holds the game until it ends; one that ended
        // without letting go holds nothing.
        for (const bool keepsRunning : {true, false}) {
            int toChild[2];
            int fromChild[2];
            QCOMPARE(::pipe(toChild), 0);
            QCOMPARE(::pipe(fromChild), 0);
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(toChild[1]);
                ::close(fromChild[0]);
                const std::unique_ptr<QLockFile> lock = file.claim();
                char byte = lock ? 'y' : 'n';
                (void)!::write(fromChild[1], &byte, 1);
                if (keepsRunning)
                    (void)!::read(toChild[0], &byte, 1); // until the test closes the pipe
                ::_exit(0); // without letting go of the claim
            }
            ::close(toChild[0]);
            ::close(fromChild[1]);
            char byte = 0;
            QCOMPARE(::read(fromChild[0], &byte, 1), 1);
            QCOMPARE(byte, 'y');
            if (!keepsRunning)
                QCOMPARE(::waitpid(child, nullptr, 0), child);
            QCOMPARE(refused(), keepsRunning ? held : QString());
            ::close(toChild[1]);
            ::close(fromChild[0]);
            if (keepsRunning)
                QCOMPARE(::waitpid(child, nullptr, 0), child);
        }
        QVERIFY(file.claim());
    }

    // Where the save file's folder takes no claim (here a file stands where
    // the folder should be, which keeps out even a user who may write
    // anywhere), the spare folder holds it: a second window is still refused.
    void claimWithoutAFolderHeldElsewhere()
    {
        writeAll(m_dir->filePath(QStringLiteral("data")), "a file where the folder should be");
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("runtime")));
        const GameFile file(
            m_dir->filePath(QStringLiteral("data/oyun.zcek")), m_dir->filePath(QStringLiteral("runtime")));
        std::unique_ptr<QLockFile> first = file.claim();
        QVERIFY(first);
        QVERIFY_THROWS_EXCEPTION(ProgramError, file.claim());
        first.reset();
        QVERIFY(file.claim());
        // With no spare folder either, nothing can hold a claim.
        QVERIFY(!GameFile(file.path()).claim());
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestGameFile)
#include "tst_game_file.moc"
