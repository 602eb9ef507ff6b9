// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "cli/command_output.h"

#include "base/program_error.h"
#include "files/output_file.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace zarneko {

namespace {

[[noreturn]] void fail(const QString &message)
{
    throw ProgramError(message);
}

} // namespace

void openForWriting(QFileDevice &file)
{
    // Opened unbuffered, so each write goes straight to the file device without Qt's own
    // buffering.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QFileInfo target(file.fileName());
    const QFileInfo folder(target.absolutePath());
    QString reason = file.errorString();
    // Qt's error text is replaced by a plainer reason when one of these cases is recognised,
    // checked in this order; otherwise Qt's text stays.
    if (target.isDir())
        reason = QStringLiteral("bu adda bir klasör var");
    else if (!folder.exists())
        reason = QStringLiteral("\"%1\" klasörü yok").arg(QDir::toNativeSeparators(folder.filePath()));
    else if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        reason = QStringLiteral("yazma izni yok");
    fail(QStringLiteral("\"%1\" yazılamıyor: %2.").arg(file.fileName(), reason));
}

CommandOutput::CommandOutput(const QString &fileName)
    : m_fileName(fileName)
{
    // With no name, m_file stays empty, and write and commit treat that as standard output.
    if (fileName.isEmpty())
        return;
    m_file = outputFile(fileName);
    openForWriting(*m_file);
}

CommandOutput::~CommandOutput() = default; // an uncommitted file removes its temporary file

void CommandOutput::write(const char *data, std::size_t size)
{
    if (m_file) {
        if (m_file->write(data, qint64(size)) != qint64(size))
            fail(QStringLiteral("\"%1\" yazılamadı: %2.").arg(m_fileName, m_file->errorString()));
        return;
    }
    // ::write may write fewer bytes than asked, so the loop continues from where it stopped and
    // retries after EINTR.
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
    // Standard output has nothing to commit.
    if (m_file && !commitOutputFile(*m_file))
        fail(QStringLiteral("\"%1\" yazılamadı: %2.").arg(m_fileName, m_file->errorString()));
}

} // namespace zarneko
