// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QFileDevice>
#include <QString>

#include <memory>

namespace zarneko {

// Where a command writes its data: standard output, or a file that is written
// under a temporary name beside it and renamed only when complete. A failure
// or an interruption before commit() leaves no file and the old one, if any,
// as it was. A device or a named pipe is written directly.
class CommandOutput
{
public:
    // An empty name means standard output. Throws ProgramError when the file
    // cannot be created.
    explicit CommandOutput(const QString &fileName);
    ~CommandOutput();

    // Throws ProgramError when the bytes cannot be written.
    void write(const char *data, std::size_t size);
    // Puts the file in place. Throws ProgramError when that fails.
    void commit();

private:
    QString m_fileName;
    std::unique_ptr<QFileDevice> m_file;
};

// Opens a file made by outputFile for writing. Throws ProgramError saying
// why it cannot be written there, in the operator's words where the reason is
// a common one: a missing folder, no permission, a folder of that name.
void openForWriting(QFileDevice &file);

} // namespace zarneko
