// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace zarneko {

// The arguments of one command, read with QCommandLineParser. Adds -h/--help
// and turns every parse failure into a UsageError. Arguments such as "-5"
// are kept as values (positional or of an option) instead of being read as
// unknown options, so that a negative number gets the message of a number.
class CommandParser
{
public:
    // `synopsis` follows the program's name in the usage line, such as
    // "show numara…"; `description` says what the command does.
    CommandParser(const QString &synopsis, const QString &description);

    void addOption(const QCommandLineOption &option) { m_parser.addOption(option); }
    void addPositionalArgument(const QString &name, const QString &description)
    {
        m_parser.addPositionalArgument(name, description, QString());
    }

    // Text printed after the options with --help.
    void setHelpEpilogue(const QString &text) { m_epilogue = text; }
    // Makes every argument from the first positional one on positional, so
    // that a command's own options are left to the command.
    void stopAtFirstPositionalArgument()
    {
        m_parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    }

    // Reads the arguments after the command's name. False when help was asked
    // for: it has been printed, nothing else is to be done.
    bool parse(const QStringList &arguments);

    QStringList positionalArguments() const;
    bool isSet(const QCommandLineOption &option) const { return m_parser.isSet(option); }
    QString value(const QCommandLineOption &option) const;

    QString helpText() const;

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QString m_synopsis;
    QString m_epilogue;
};

} // namespace zarneko
