// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The saved game: written whole, read back exactly, and any other file
// reported and moved aside, never overwritten.
#include "base/program_error.h"
#include "file_bytes.h"
#include "game/game_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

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
        const QByteArray expected = resealed("zarneko-cekilis game\nversion 1\ncards 1-4, 9\ncalls 90 1 45\n");
        QCOMPARE(encodeGame({CardsInPlay::parse(QStringLiteral("9, 1-4")), {90, 1, 45}}), expected);
        QCOMPARE(encodeGame({CardsInPlay::parse(QStringLiteral("3")), {}}),
            resealed("zarneko-cekilis game\nversion 1\ncards 3\ncalls\n"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("cards");
        QTest::addColumn<QList<int>>("calls");
        QTest::newRow("no call yet") << "1-400" << QList<int> {};
        QTest::newRow("some calls") << "1-400, 801-1200, 2147483647" << QList<int> {17, 5, 90, 1, 44};
        QList<int> all;
        for (int k = 1; k <= 90; ++k)
            all << 37 * k % 91;
        QTest::newRow("all 90") << "1000000-1999999" << all;
    }
    void roundTrip()
    {
        QFETCH(QString, cards);
        QFETCH(QList<int>, calls);
        const GameRecord record {CardsInPlay::parse(cards), {calls.begin(), calls.end()}};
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
        const QByteArray whole = encodeGame(sampleRecord());
        for (qsizetype size = 0; size < whole.size(); ++size) {
            const QString why = reason(whole.first(size));
            QVERIFY2(why.startsWith(QStringLiteral("kayıt eksik ya da bozuk")),
                qPrintable(QStringLiteral("cut after %1 bytes: \"%2\"").arg(size).arg(why)));
        }
        QCOMPARE(reason(whole), QString());
    }

    // Every single byte changed: the checksum or the layout gives it away.
    void everyByteChanged()
    {
        const QByteArray whole = encodeGame(sampleRecord());
        for (qsizetype at = 0; at < whole.size(); ++at) {
            QByteArray changed = whole;
            changed[at] = char(changed[at] ^ 0x04);
            QVERIFY2(!reason(changed).isEmpty(), qPrintable(QStringLiteral("byte %1 changed").arg(at)));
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
        QTest::newRow("newer version") << QByteArray("zarneko-cekilis game\nversion 2\nanything at all\n")
                                       << "bu kayıt programın başka bir sürümünden (kayıt sürümü 2; bu program 1 okur)";
        QTest::newRow("checksum of other lines")
            << QByteArray(encodeGame(sampleRecord()).replace("calls 17", "calls 18"))
            << "kayıt eksik ya da bozuk (denetim toplamı tutmuyor)";
        QTest::newRow("line added") << QByteArray(encodeGame(sampleRecord()) + "more\n") << damaged;
        QTest::newRow("line ends changed by an editor") << QByteArray(encodeGame(sampleRecord()).replace('\n', "\r\n"))
                                                        << "bu dosya bir Zarneko Çekiliş oyun kaydı değil";
        QTest::newRow("sealed, cards overlapping")
            << resealed("zarneko-cekilis game\nversion 1\ncards 1-400, 5\ncalls 3\n")
            << "kayıt eksik ya da bozuk (\"1-400\" ile \"5\" aralıkları çakışıyor; bir kart oyunda bir kez olabilir.)";
        QTest::newRow("sealed, number called twice")
            << resealed("zarneko-cekilis game\nversion 1\ncards 1-400\ncalls 3 4 3\n")
            << "kayıt eksik ya da bozuk (çekilen sayılar geçersiz)";
        QTest::newRow("sealed, number 91") << resealed("zarneko-cekilis game\nversion 1\ncards 1-400\ncalls 91\n")
                                           << "kayıt eksik ya da bozuk (çekilen sayılar geçersiz)";
        QTest::newRow("sealed, two spaces") << resealed("zarneko-cekilis game\nversion 1\ncards 1-400\ncalls 3  4\n")
                                            << "kayıt eksik ya da bozuk (çekilen sayılar geçersiz)";
        QTest::newRow("sealed, lines swapped")
            << resealed("zarneko-cekilis game\nversion 1\ncalls 3\ncards 1-400\n") << damaged;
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

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestGameFile)
#include "tst_game_file.moc"
