// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "register/register_entry.h"

#include <QString>

#include <optional>
#include <vector>

namespace zarneko {

// How entries of the register read for the operator, the same in the
// windows and on the command line.

// "1–100" with an en dash, as in running text.
QString cardRangeText(std::int64_t first, std::int64_t last);

// "yazıcı Ofis" or "PDF dosyası kartlar.pdf" (the whole path if asked).
QString outputText(const RegisterEntry &entry, bool wholePath = false);

// "Kart 1–100 daha önce basıldı: 14 Aralık 2026, 21:05, yazıcı Ofis." for
// each entry, limited to the cards of first..last, one line each.
QString printedBeforeText(const std::vector<RegisterEntry> &entries, std::int64_t first, std::int64_t last);

// The first card after the register's fixed-series cards, with the entry
// that reached furthest: "101 (1–100 14 Aralık'ta basıldı)"; "1" for none.
QString nextCardText(std::int64_t next, const std::optional<RegisterEntry> &furthest);

// An entry named among others, as the caller names it: "14 Aralık 21:05
// (Rand)", "15 Aralık 10:12 (sabit seri)".
QString entryName(const RegisterEntry &entry);

// One line of `zarneko-kart printed`: date, FIRST-LAST, sheets, the series,
// where, which program.
QString listingLine(const RegisterEntry &entry);

} // namespace zarneko
