// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "register/print_register.h"

namespace zarneko::bench {

// An entry of 25 sheets of the fixed series from card `first` on, which then
// moves on to the next 100 cards; the cards' random state is not worked out
// here, only the register's own work is measured.
inline RegisterEntry printedEntry(std::int64_t &first)
{
    RegisterEntry entry;
    entry.when = QDateTime::currentDateTimeUtc();
    entry.cards.firstCard = first;
    entry.cards.sets = 25;
    entry.where = QStringLiteral("Ofis");
    entry.source = QStringLiteral("bench");
    first += 100;
    return entry;
}

// Records `count` such entries from card 1 on, each in its own transaction
// as every output records it.
inline void fillRegister(const QString &path, int count)
{
    PrintRegister printRegister(path);
    std::int64_t first = 1;
    for (int i = 0; i < count; ++i) {
        RegisterEntry entry = printedEntry(first);
        printRegister.record(entry);
    }
}

} // namespace zarneko::bench
