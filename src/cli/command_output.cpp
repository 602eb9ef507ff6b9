// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "command_output.h"

#include "program_error.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace zarneko {

namespace {

[[noreturn]] void fail(const QString &message)
{
    throw ProgramError(message.toStdString());
}

} // namespace

QString unwritableFileReason(const QString &fileName, const QString &qtReason)
{
    const QFileInfo file(fileName);
    const QFileInfo folder(file.absolutePath());
    if (file.isDir())
        return QStringLiteral("bu adda bir klasör var");
    if (!folder.exists())
        return QStringLiteral("\"%1\" klasörü yok").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isWritable() || (file.exists() && !file.isWritable()))
        return QStringLiteral("yazma izni yok");
    return qtReason;
}

CommandOutput::CommandOutput(const QString &fileName)
    : m_fileName(fileName)
{
    if (fileName.isEmpty())
        return;
    m_file = std::make_unique<QSaveFile>(fileName);
    if (!m_file->open(QIODevice::WriteOnly))
        fail(QStringLiteral("\"%1\" yazılamıyor: %2.")
                 .arg(fileName, unwritableFileReason(fileName, m_file->errorString())));
}

CommandOutput::~CommandOutput() = default; // an uncommitted QSaveFile removes its temporary file

void CommandOutput::write(const char *data, std::size_t size)
{
    if (m_file) {
        if (m_file->write(data, qint64(size)) != qint64(size))
            fail(QStringLiteral("\"%1\" yazılamadı: %2.").arg(m_fileName, m_file->errorString()));
        return;
    }
    while (size != 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail(QStringLiteral("Standart çıktıya yazılamadı: %1.").arg(QString::fromLocal8Bit(std::strerror(errno))));
        }
        data += written;
        size -= std::size_t(written);
    }
}

void CommandOutput::commit()
{
    if (m_file && !m_file->commit())
        fail(QStringLiteral("\"%1\" yazılamadı: %2.").arg(m_fileName, m_file->errorString()));
}

} // namespace zarneko
