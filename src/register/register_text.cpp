// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "register/register_text.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <array>

namespace zarneko {

namespace {

// The locative ending each month's name takes: "14 Aralık'ta", "3 Eylül'de".
constexpr std::array<const char16_t *, 12> kMonthLocative = {
    u"'ta", // Ocak
    u"'ta", // Şubat
    u"'ta", // Mart
    u"'da", // Nisan
    u"'ta", // Mayıs
    u"'da", // Haziran
    u"'da", // Temmuz
    u"'ta", // Ağustos
    u"'de", // Eylül
    u"'de", // Ekim
    u"'da", // Kasım
    u"'ta", // Aralık
};

const QLocale &turkish()
{
    // Built once, on the first call, so dates always get Turkish month names whatever the system's
    // locale is.
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

} // namespace

QString cardRangeText(std::int64_t first, std::int64_t last)
{
    // Equal ends give one number: (7, 7) reads "7", while (1, 100) reads "1–100" with an en dash.
    return first == last ? QString::number(first) : QStringLiteral("%1–%2").arg(first).arg(last);
}

QString outputText(const RegisterEntry &entry, bool wholePath)
{
    // The short form keeps only the file name, so "/home/a/kartlar.pdf" reads "kartlar.pdf";
    // listingLine asks for the whole path.
    if (entry.output == OutputKind::PdfFile)
        return QStringLiteral("PDF dosyası %1").arg(wholePath ? entry.where : QFileInfo(entry.where).fileName());
    return QStringLiteral("yazıcı %1").arg(entry.where);
}

QString printedBeforeText(const std::vector<RegisterEntry> &entries, std::int64_t first, std::int64_t last)
{
    QStringList lines;
    for (const RegisterEntry &entry : entries) {
        // Stored in UTC, shown in the operator's local time.
        const QDateTime when = entry.when.toLocalTime();
        // The range is narrowed to the cards asked about: an entry of 1–100, asked about 50–150,
        // reads "Kart 50–100".
        lines << QStringLiteral("Kart %1 daha önce basıldı: %2, %3, %4.")
                     .arg(cardRangeText(std::max(first, entry.firstCard()), std::min(last, entry.lastCard())),
                         turkish().toString(when.date(), QStringLiteral("d MMMM yyyy")),
                         when.time().toString(QStringLiteral("HH:mm")), outputText(entry));
    }
    // One line per entry, with no newline after the last; no entries give an empty string.
    return lines.join(u'\n');
}

QString nextCardText(std::int64_t next, const std::optional<RegisterEntry> &furthest)
{
    // With no fixed-series entry there is nothing to date, so only the number is shown, such as
    // "1".
    if (!furthest)
        return QString::number(next);
    const QDate day = furthest->when.toLocalTime().date();
    // day.month() runs 1 to 12, so one less indexes kMonthLocative: a December day takes "'ta" and
    // reads "14 Aralık'ta".
    return QStringLiteral("%1 (%2 %3%4 basıldı)")
        .arg(QString::number(next), cardRangeText(furthest->firstCard(), furthest->lastCard()),
            turkish().toString(day, QStringLiteral("d MMMM")),
            QString::fromUtf16(kMonthLocative[std::size_t(day.month() - 1)]));
}

QString entryName(const RegisterEntry &entry)
{
    return QStringLiteral("%1 (%2)").arg(turkish().toString(entry.when.toLocalTime(), QStringLiteral("d MMMM HH:mm")),
        entry.fixedSeries ? QStringLiteral("sabit seri") : QStringLiteral("Rand"));
}

QString listingLine(const RegisterEntry &entry)
{
    // The command-line listing uses an ISO-like date with seconds and a plain hyphen in the range,
    // unlike cardRangeText.
    return QStringLiteral("%1  %2-%3  %4 sayfa  %5  %6  (%7)")
        .arg(entry.when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .arg(entry.firstCard())
        .arg(entry.lastCard())
        .arg(entry.sheets())
        .arg(entry.fixedSeries ? QStringLiteral("sabit dizi") : QStringLiteral("Rand"), outputText(entry, true),
            entry.source);
}

} // namespace zarneko
