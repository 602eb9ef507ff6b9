// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "cli/command_parser.h"

#include "cli/console.h"
#include "cli/usage_error.h"

#include <QCoreApplication>

namespace zarneko {

namespace {

// Marks an argument that starts like a negative number; the parser takes it
// for a value, and the mark comes off before anyone reads it.
constexpr QChar kNegativeMark = u'\x1f';

bool startsNegative(const QString &argument)
{
    return argument.size() > 1 && argument[0] == u'-' && argument[1].isDigit();
}

QString unmarked(QString text)
{
    if (text.startsWith(kNegativeMark))
        text.remove(0, 1);
    return text;
}

} // namespace

CommandParser::CommandParser(const QString &synopsis, const QString &description)
    : m_help(QStringList {QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Bu yardımı gösterir."))
    , m_synopsis(synopsis)
{
    m_parser.setApplicationDescription(description);
    m_parser.addOption(m_help);
}

bool CommandParser::parse(const QStringList &arguments)
{
    QStringList marked {QCoreApplication::applicationName()};
    for (const QString &argument : arguments)
        marked << (startsNegative(argument) ? kNegativeMark + argument : argument);
    if (!m_parser.parse(marked))
        throw UsageError(unmarked(m_parser.errorText()));
    if (m_parser.isSet(m_help)) {
        printOut(helpText());
        return false;
    }
    return true;
}

QStringList CommandParser::positionalArguments() const
{
    QStringList arguments = m_parser.positionalArguments();
    for (QString &argument : arguments)
        argument = unmarked(argument);
    return arguments;
}

QString CommandParser::value(const QCommandLineOption &option) const
{
    return unmarked(m_parser.value(option));
}

QString CommandParser::helpText() const
{
    // Qt's usage line names the program, "[options]" and the arguments; the
    // command's own synopsis says it better.
    QString text = m_parser.helpText();
    text.replace(0, text.indexOf(u'\n'),
        QCoreApplication::translate("QCommandLineParser", "Usage: %1").arg(QCoreApplication::applicationName()) + u' '
            + m_synopsis);
    if (!m_epilogue.isEmpty())
        text += u'\n' + m_epilogue;
    return text;
}

} // namespace zarneko
