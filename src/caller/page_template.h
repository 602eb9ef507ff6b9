// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

namespace zarneko {

// A file of the players' page built into the program (":/players/…"), with
// {{name}} where the page puts its values. Lines of licence notes are left
// out of what is served.
class PageTemplate
{
public:
    using Values = std::initializer_list<std::pair<const char *, QByteArray>>;

    // Throws ProgramError when the file is not built in.
    explicit PageTemplate(const QString &resource);

    // The file with each mark replaced by its value, taken as it is (escape
    // text with htmlText first). Throws ProgramError for a mark without a
    // value.
    QByteArray fill(Values values) const;

    // The file itself, marks and all.
    const QByteArray &text() const { return m_text; }

private:
    QString m_resource;
    QByteArray m_text;
    // Literal text and mark names by turns, literal first.
    QList<QByteArray> m_parts;
};

// Text made safe to stand in HTML and in attribute values, in UTF-8.
QByteArray htmlText(const QString &text);

} // namespace zarneko
