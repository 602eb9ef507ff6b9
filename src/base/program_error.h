// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace zarneko {

// The one failure type of the program. Whatever raises it, the edge of the
// command shows its message (text meant for the operator) and the program
// goes on.
class ProgramError : public std::exception
{
public:
    explicit ProgramError(QString message)
        : m_message(std::move(message))
        , m_utf8(m_message.toUtf8())
    { }
    // UTF-8 text, as string literals in the sources are.
    explicit ProgramError(const char *message)
        : ProgramError(QString::fromUtf8(message))
    { }

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace zarneko
