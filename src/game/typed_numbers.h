// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace zarneko {

// The value of a text of decimal digits 0-9 and nothing else; values beyond
// any card number are all read as one too large value. No value for an empty
// text or any other character, signs included.
std::optional<std::int64_t> readDigits(QStringView text);

// The number the organiser typed after drawing it from the bag, spaces around
// it allowed. Throws InputError for a text that is no number from 1 to 90.
int calledNumberFromText(const QString &text);

// The card number typed for a claim check, 1 to kLastCardNumber. Throws
// InputError.
CardNumber cardNumberFromText(const QString &text);

} // namespace zarneko
