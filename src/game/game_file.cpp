// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "game/game_file.h"

#include "files/regular_file.h"
#include "files/set_aside.h"
#include "game/input_error.h"
#include "game/typed_numbers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace zarneko {

namespace {

const QByteArray kMagicLine = QByteArrayLiteral("zarneko-cekilis game\n");
// Games with runs off the fixed series are saved in the third layout; the
// others in the second, which programs before it read too.
constexpr int kVersion = 3;
constexpr int kVersionWithoutRuns = 2;
const QByteArray kChecksumKey = QByteArrayLiteral("sha256");
const QByteArray kPlayingOnKey = QByteArrayLiteral("playing-on");
const QByteArray kRunKey = QByteArrayLiteral("run");
// Far beyond any game (a million single card numbers stay below 16 MiB): a
// larger file is not read into memory at all.
constexpr qint64 kLargestFile = 32 << 20;

[[noreturn]] void damaged(const QString &detail = QString())
{
    const QString reason = QStringLiteral("kayıt eksik ya da bozuk");
    throw ProgramError((detail.isEmpty() ? reason : reason + QStringLiteral(" (") + detail + u')'));
}

QByteArray checksum(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The value of a line "<key> <value>", the key and its space taken off.
QByteArray valueOf(const QByteArray &line, const QByteArray &key)
{
    if (line == key)
        return {};
    if (!line.startsWith(key + ' '))
        damaged();
    return line.mid(key.size() + 1);
}

std::vector<int> readCalls(const QByteArray &text)
{
    std::vector<int> calls;
    CalledNumbers seen;
    for (const QByteArray &word : text.split(' ')) {
        const std::optional<std::int64_t> number = readDigits(QString::fromLatin1(word));
        if (!number || *number < kLowestNumber || *number > kHighestNumber || seen.test(std::size_t(*number)))
            damaged(QStringLiteral("çekilen sayılar geçersiz"));
        seen.set(std::size_t(*number));
        calls.push_back(int(*number));
    }
    return calls;
}

// "run 401 25 1234567890123 401:1734567890,405:17 14 Aralık 21:05 (Rand)":
// first card, sets, the random state before them, the clock seedings ("-"
// for none), and the name to the end of the line.
QByteArray runLine(const PrintedRun &run)
{
    QByteArrayList seedings;
    for (const ClockSeeding &seeding : run.origin.seedings)
        seedings << QByteArray::number(seeding.beforeCard) + ':' + QByteArray::number(seeding.seed);
    QString name = run.name;
    name.replace(u'\n', u' ');
    return kRunKey + ' ' + QByteArray::number(run.origin.firstCard) + ' ' + QByteArray::number(run.origin.sets) + ' '
        + QByteArray::number(run.origin.stateBefore) + ' ' + (seedings.isEmpty() ? QByteArray("-") : seedings.join(','))
        + ' ' + name.toUtf8() + '\n';
}

PrintedRun readRun(const QByteArray &line)
{
    const QByteArrayList fields = valueOf(line, kRunKey).split(' ');
    if (fields.size() < 4)
        damaged(QStringLiteral("kart dizisi okunamadı"));
    PrintedRun run;
    bool firstOk = false;
    bool setsOk = false;
    bool stateOk = false;
    run.origin.firstCard = fields[0].toLongLong(&firstOk);
    run.origin.sets = fields[1].toLongLong(&setsOk);
    run.origin.stateBefore = fields[2].toULongLong(&stateOk);
    if (!firstOk || !setsOk || !stateOk)
        damaged(QStringLiteral("kart dizisi okunamadı"));
    if (fields[3] != "-") {
        for (const QByteArray &word : fields[3].split(',')) {
            const qsizetype colon = word.indexOf(':');
            bool cardOk = false;
            bool seedOk = false;
            const ClockSeeding seeding {word.left(colon).toLongLong(&cardOk), word.mid(colon + 1).toUInt(&seedOk)};
            if (colon < 0 || !cardOk || !seedOk)
                damaged(QStringLiteral("kart dizisi okunamadı"));
            run.origin.seedings.push_back(seeding);
        }
    }
    run.name = QString::fromUtf8(fields.mid(4).join(' '));
    return run;
}

} // namespace

QByteArray encodeGame(const GameRecord &record)
{
    QByteArray text = kMagicLine;
    const std::vector<PrintedRun> &runs = record.cards.runs();
    text += "version " + QByteArray::number(runs.empty() ? kVersionWithoutRuns : kVersion) + '\n';
    text += "cards " + record.cards.text().toUtf8() + '\n';
    for (const PrintedRun &run : runs)
        text += runLine(run);
    text += "calls";
    for (int number : record.calls)
        text += ' ' + QByteArray::number(number);
    text += '\n';
    text += kPlayingOnKey + (record.playingOn ? " yes\n" : " no\n");
    text += kChecksumKey + ' ' + checksum(text) + '\n';
    return text;
}

GameRecord decodeGame(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        damaged(QStringLiteral("dosya boş"));
    // A file cut inside the first line is a damaged game, not another kind of file.
    if (!bytes.startsWith(kMagicLine) && !kMagicLine.startsWith(bytes))
        throw ProgramError("bu dosya bir Zarneko Çekiliş oyun kaydı değil");
    // A newer program may write another layout after its version line.
    const QList<QByteArray> lines = bytes.split('\n');
    const QByteArray versionKey = QByteArrayLiteral("version ");
    int version = kVersion;
    for (int older = 1; older < kVersion; ++older)
        if (lines.size() > 2 && lines[1] == versionKey + QByteArray::number(older))
            version = older;
    if (lines.size() > 2 && lines[1].startsWith(versionKey) && lines[1] != versionKey + QByteArray::number(version)) {
        throw ProgramError(
            QStringLiteral("bu kayıt programın başka bir sürümünden (kayıt sürümü %1; bu program %2 ve öncesini okur)")
                .arg(QString::fromLatin1(lines[1].mid(versionKey.size()).left(20)))
                .arg(kVersion));
    }
    // Each line ended, the last one too: a file cut short has fewer. The
    // third layout has a line for each run off the fixed series, one at least.
    const qsizetype lineCount = lines.size() - 1;
    const qsizetype runLines = version == 3 ? lineCount - 6 : 0;
    if (lineCount != (version == 1 ? 5 : 6) + runLines || runLines < (version == 3 ? 1 : 0) || !lines.last().isEmpty())
        damaged();
    const QByteArray &sealLine = lines[lineCount - 1];
    const QByteArray expected = valueOf(sealLine, kChecksumKey);
    if (expected != checksum(QByteArrayView(bytes).first(bytes.size() - sealLine.size() - 1)))
        damaged(QStringLiteral("denetim toplamı tutmuyor"));

    GameRecord record;
    std::vector<PrintedRun> runs;
    for (qsizetype i = 3; i < 3 + runLines; ++i)
        runs.push_back(readRun(lines[i]));
    try {
        record.cards = CardsInPlay::of(QString::fromUtf8(valueOf(lines[2], "cards")), runs);
    } catch (const InputError &failure) {
        damaged(failure.message());
    }
    const QByteArray calls = valueOf(lines[3 + runLines], "calls");
    if (!calls.isEmpty())
        record.calls = readCalls(calls);
    if (version > 1) {
        const QByteArray playingOn = valueOf(lines[4 + runLines], kPlayingOnKey);
        if (playingOn != "yes" && playingOn != "no")
            damaged();
        record.playingOn = playingOn == "yes";
    }
    return record;
}

GameFile::GameFile(QString path, QString spareLockFolder)
    : m_path(std::move(path))
    , m_spareLockFolder(std::move(spareLockFolder))
{ }

GameFile GameFile::standard()
{
    return GameFile(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/oyun.zcek"),
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
}

void GameFile::save(const GameRecord &record)
{
    const auto fail = [this](const QString &reason) {
        throw ProgramError(
            QStringLiteral("Oyun \"%1\" dosyasına kaydedilemedi: %2").arg(QDir::toNativeSeparators(m_path), reason));
    };
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        fail(QStringLiteral("klasörü oluşturulamadı"));
    // The save file writes through a link, and renaming over a named pipe
    // would keep the name's old kind for a moment: whatever is not a regular
    // file goes first.
    const QFileInfo existing(m_path);
    if ((existing.isSymLink() || (existing.exists() && !existing.isFile() && !existing.isDir()))
        && !QFile::remove(m_path))
        fail(QStringLiteral("yerindeki bağlantı ya da özel dosya silinemedi"));
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    file.write(encodeGame(record));
    if (!file.commit())
        fail(file.errorString());
}

std::unique_ptr<QLockFile> GameFile::claim() const
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QStringList places {m_path + QStringLiteral(".kilit")};
    // The spare claim is named after the save file, so every window that
    // plays it looks for the same one.
    if (!m_spareLockFolder.isEmpty())
        places << m_spareLockFolder + QStringLiteral("/zarneko-cekilis-")
                + QString::fromLatin1(checksum(QFileInfo(m_path).absoluteFilePath().toUtf8()).left(16))
                + QStringLiteral(".kilit");
    for (const QString &place : places) {
        auto lock = std::make_unique<QLockFile>(place);
        lock->setStaleLockTime(0); // held for as long as the window is open, hours if need be
        if (lock->tryLock(0))
            return lock;
        if (lock->error() == QLockFile::LockFailedError)
            throw ProgramError("Zarneko Çekiliş başka bir pencerede zaten açık. Aynı anda tek oyun yürütülebilir: "
                               "açık olan pencereyi kullanın ya da önce onu kapatın.");
    }
    return nullptr;
}

GameFile::Found GameFile::open()
{
    const QFileInfo info(m_path);
    if (!info.exists() && !info.isSymLink())
        return {};
    const RegularFileRead read = readRegularFile(m_path, kLargestFile);
    QString reason;
    switch (read.outcome) {
    case RegularFileRead::Outcome::Read:
        try {
            return {decodeGame(read.bytes), {}};
        } catch (const ProgramError &failure) {
            reason = failure.message();
        }
        break;
    case RegularFileRead::Outcome::NotRegular:
        reason = info.isFile() ? QStringLiteral("dosya okunamadı (okuma izni yok)")
                               : QStringLiteral("bu ad bir dosyanın değil (bir klasör, aygıt, adlandırılmış boru ya "
                                                "da boşa çıkan bir bağlantı)");
        break;
    case RegularFileRead::Outcome::TooLarge:
        reason = QStringLiteral("bu dosya bir Zarneko Çekiliş oyun kaydı olamayacak kadar büyük");
        break;
    case RegularFileRead::Outcome::ReadFailed:
        reason = QStringLiteral("dosya okunamadı (%1)").arg(read.error);
        break;
    }
    return {std::nullopt, moveAside(reason)};
}

QString GameFile::moveAside(const QString &reason)
{
    QString error;
    const QString aside = setAside(m_path, &error);
    const QString opening = QStringLiteral("Kayıtlı oyun açılamadı: %1.").arg(reason);
    if (aside.isEmpty())
        return opening
            + QStringLiteral(
                " Dosya kenara da alınamadı (%1); yeni bir oyun kaydedilince bu dosyanın üzerine yazılacak.")
                  .arg(error);
    return opening
        + QStringLiteral(" Dosya \"%1\" adıyla kenara alındı; yeni bir oyun başlatabilirsiniz.")
              .arg(QDir::toNativeSeparators(aside));
}

} // namespace zarneko
