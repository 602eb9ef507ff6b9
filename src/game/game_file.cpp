// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "game/game_file.h"

#include "game/input_error.h"
#include "game/typed_numbers.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace zarneko {

namespace {

const QByteArray kMagicLine = QByteArrayLiteral("zarneko-cekilis game\n");
constexpr int kVersion = 1;
const QByteArray kChecksumKey = QByteArrayLiteral("sha256");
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

} // namespace

QByteArray encodeGame(const GameRecord &record)
{
    QByteArray text = kMagicLine;
    text += "version " + QByteArray::number(kVersion) + '\n';
    text += "cards " + record.cards.text().toUtf8() + '\n';
    text += "calls";
    for (int number : record.calls)
        text += ' ' + QByteArray::number(number);
    text += '\n';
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
    if (lines.size() > 2 && lines[1].startsWith(versionKey) && lines[1] != versionKey + QByteArray::number(kVersion)) {
        throw ProgramError(
            QStringLiteral("bu kayıt programın başka bir sürümünden (kayıt sürümü %1; bu program %2 okur)")
                .arg(QString::fromLatin1(lines[1].mid(versionKey.size()).left(20)))
                .arg(kVersion));
    }
    // Five lines, the last one ended too: a file cut short has fewer.
    if (lines.size() != 6 || !lines[5].isEmpty())
        damaged();
    const QByteArray expected = valueOf(lines[4], kChecksumKey);
    if (expected != checksum(QByteArrayView(bytes).first(bytes.size() - lines[4].size() - 1)))
        damaged(QStringLiteral("denetim toplamı tutmuyor"));

    GameRecord record;
    try {
        record.cards = CardsInPlay::parse(QString::fromUtf8(valueOf(lines[2], "cards")));
    } catch (const InputError &failure) {
        damaged(failure.message());
    }
    const QByteArray calls = valueOf(lines[3], "calls");
    if (!calls.isEmpty())
        record.calls = readCalls(calls);
    return record;
}

GameFile::GameFile(QString path)
    : m_path(std::move(path))
{ }

QString GameFile::standardPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/oyun.zcek");
}

void GameFile::save(const GameRecord &record)
{
    const auto fail = [this](const QString &reason) {
        throw ProgramError(
            QStringLiteral("Oyun \"%1\" dosyasına kaydedilemedi: %2").arg(QDir::toNativeSeparators(m_path), reason));
    };
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        fail(QStringLiteral("klasörü oluşturulamadı"));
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
    auto lock = std::make_unique<QLockFile>(m_path + QStringLiteral(".kilit"));
    lock->setStaleLockTime(0); // held for as long as the window is open, hours if need be
    if (lock->tryLock(0))
        return lock;
    if (lock->error() == QLockFile::LockFailedError)
        throw ProgramError("Zarneko Çekiliş başka bir pencerede zaten açık. Aynı anda tek oyun yürütülebilir: "
                           "açık olan pencereyi kullanın ya da önce onu kapatın.");
    return nullptr;
}

GameFile::Found GameFile::open()
{
    QFile file(m_path);
    if (!file.exists())
        return {};
    QString reason;
    if (!file.open(QIODevice::ReadOnly))
        reason = QStringLiteral("dosya okunamadı (%1)").arg(file.errorString());
    else if (file.size() > kLargestFile)
        reason = QStringLiteral("bu dosya bir Zarneko Çekiliş oyun kaydı olamayacak kadar büyük");
    else {
        try {
            return {decodeGame(file.readAll()), {}};
        } catch (const ProgramError &failure) {
            reason = failure.message();
        }
    }
    file.close();
    return {std::nullopt, moveAside(reason)};
}

QString GameFile::moveAside(const QString &reason)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = m_path + QStringLiteral(".bozuk-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = m_path + QStringLiteral(".bozuk-%1-%2").arg(stamp).arg(n);
    QFile file(m_path);
    const QString opening = QStringLiteral("Kayıtlı oyun açılamadı: %1.").arg(reason);
    if (!file.rename(aside))
        return opening
            + QStringLiteral(
                " Dosya kenara da alınamadı (%1); yeni bir oyun kaydedilince bu dosyanın üzerine yazılacak.")
                  .arg(file.errorString());
    return opening
        + QStringLiteral(" Dosya \"%1\" adıyla kenara alındı; yeni bir oyun başlatabilirsiniz.")
              .arg(QDir::toNativeSeparators(aside));
}

} // namespace zarneko
