// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/page_template.h"

#include "base/program_error.h"

#include <QFile>

namespace zarneko {

namespace {

QByteArray withoutLicenceNotes(const QByteArray &text)
{
    QByteArray kept;
    kept.reserve(text.size());
    for (const QByteArray &line : text.split('\n')) {
        if (line.contains("SPDX-"))
            continue;
        kept += line;
        kept += '\n';
    }
    // Removes the newline added after the last piece, so a file that ends in a newline keeps
    // exactly one: "a\nb\n" splits into "a", "b" and "", and comes back as "a\nb\n".
    kept.chop(1);
    return kept;
}

} // namespace

PageTemplate::PageTemplate(const QString &resource)
    : m_resource(resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw ProgramError(QStringLiteral("Oyuncu sayfasının %1 dosyası programda yok.").arg(resource));
    m_text = withoutLicenceNotes(file.readAll());
    // Literal text and mark names alternate, so the list always starts and ends with literal text;
    // "a{{x}}b" gives "a", "x" and "b", and two marks side by side get an empty literal between
    // them.
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = m_text.indexOf("{{", from);
        // An "{{" with no "}}" after it stays in the last literal, and "{{}}" makes a mark with an
        // empty name; names are not trimmed.
        const qsizetype close = open < 0 ? -1 : m_text.indexOf("}}", open + 2);
        if (close < 0) {
            m_parts << m_text.mid(from);
            break;
        }
        m_parts << m_text.mid(from, open - from) << m_text.mid(open + 2, close - open - 2);
        from = close + 2;
    }
}

// Odd parts are mark names, each looked up in the list in turn; the first pair with that name
// wins, a mark that appears twice is filled twice, and values no mark asks for are ignored.
QByteArray PageTemplate::fill(Values values) const
{
    QByteArray page;
    for (qsizetype i = 0; i < m_parts.size(); ++i) {
        if (i % 2 == 0) {
            page += m_parts[i];
            continue;
        }
        const auto value
            = std::find_if(values.begin(), values.end(), [&](const auto &pair) { return m_parts[i] == pair.first; });
        if (value == values.end())
            throw ProgramError(
                QStringLiteral("%1 içindeki {{%2}} için değer yok.").arg(m_resource, QString::fromUtf8(m_parts[i])));
        page += value->second;
    }
    return page;
}

QByteArray htmlText(const QString &text)
{
    // Qt's escaping covers <, >, & and double quotes, so attribute values must be written in
    // double quotes.
    return text.toHtmlEscaped().toUtf8();
}

} // namespace zarneko
