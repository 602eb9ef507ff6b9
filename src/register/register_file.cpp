// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "register/register_file.h"

#include "base/program_error.h"
#include "files/set_aside.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace zarneko {

namespace {

// The file format's own header (sqlite.org, "Database File Format").
constexpr QByteArrayView kMagic("SQLite format 3\0", 16);
constexpr qint64 kHeaderSize = 100;
constexpr int kPageSizeAt = 16;

} // namespace

QString registerFileDamage(const QString &path)
{
    QFile file(path);
    if (!file.exists() || file.size() == 0)
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {}; // SQLite will say why it cannot be opened
    const QByteArray header = file.read(kHeaderSize);
    if (header.size() < kHeaderSize)
        return header.startsWith(kMagic.first(header.size())) ? QStringLiteral("dosya yarıda kesilmiş")
                                                              : QStringLiteral("bu dosya bir kayıt dosyası değil");
    if (!header.startsWith(kMagic))
        return QStringLiteral("bu dosya bir kayıt dosyası değil");
    std::uint32_t pageSize = qFromBigEndian<quint16>(header.constData() + kPageSizeAt);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return QStringLiteral("dosyanın başı bozuk");
    if (file.size() % pageSize != 0)
        return QStringLiteral("dosya yarıda kesilmiş");
    return {};
}

QString setRegisterAside(const QString &path, const QString &reason)
{
    QString error;
    const QString aside = setAside(path, &error);
    const QString opening = QStringLiteral("Basılan kartların kaydı okunamadı (%1).").arg(reason);
    if (aside.isEmpty())
        throw ProgramError(
            opening + QStringLiteral(" Dosya kenara da alınamadı (%1); kayıt bu sefer tutulamıyor.").arg(error));
    // The log of a damaged register belongs to it, not to the new one; the
    // shared-memory index is rebuilt by SQLite from the log.
    QFile::rename(path + QStringLiteral("-wal"), aside + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    return opening
        + QStringLiteral(" Dosya \"%1\" adıyla kenara alındı ve yeni bir kayıt başlatıldı; eski kayıttaki baskılar "
                         "artık görünmez.")
              .arg(QDir::toNativeSeparators(aside));
}

} // namespace zarneko
