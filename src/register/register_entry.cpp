// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "register/register_entry.h"

namespace zarneko {

// The id stays 0 here; the register gives it one when the entry is recorded.
RegisterEntry RegisterEntry::of(const RunOrigin &cards, OutputKind output, const QString &where, const QString &source)
{
    RegisterEntry entry;
    // Kept in UTC; the text functions turn it to local time only when it is shown.
    entry.when = QDateTime::currentDateTimeUtc();
    entry.cards = cards;
    entry.fixedSeries = cards.fixedSeries();
    entry.output = output;
    entry.where = where;
    entry.source = source;
    return entry;
}

} // namespace zarneko
