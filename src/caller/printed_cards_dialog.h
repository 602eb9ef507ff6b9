// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "game/cards_in_play.h"
#include "register/register_entry.h"

#include <cstddef>
#include <optional>
#include <vector>

class QWidget;

namespace zarneko {

// An entry of the register of printed cards as cards in play: its run, the
// fixed series' own or not, named by when it was printed.
PrintedRun printedRunOf(const RegisterEntry &entry);

// Which entries of the register are put in play: indexes into `entries`.
using PrintedChoice = std::vector<std::size_t>;

// "Basılan kartlar": the register's entries, newest first, with the date,
// the cards FIRST–LAST, the sheets, the series (fixed or "Rand") and where
// they went. Any number of them can be chosen ("Hepsi" chooses all,
// "Hiçbiri" none); `chosen` are chosen at the start. Returns the entries
// chosen, or none when cancelled.
std::optional<PrintedChoice> choosePrintedCards(
    QWidget *parent, const std::vector<RegisterEntry> &entries, const PrintedChoice &chosen);

} // namespace zarneko
