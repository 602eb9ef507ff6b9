// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace zarneko {

// A card number as given on the command line: decimal digits only (leading
// zeros allowed; no sign, spaces or hexadecimal), 1 to kLastCardNumber.
// Throws UsageError with a message for each way it can be wrong.
CardNumber cardNumberArgument(const QString &text);

// A count given to an option such as --sheets: decimal digits only, 1 to
// `largest`. Throws UsageError naming the option.
int countArgument(const QString &text, const QString &option, int largest);

// Lotto numbers as given on the command line: each argument holds one number
// or several separated by commas or spaces. Every number is 1 to 90 and given
// once. Throws UsageError, naming `what` the numbers are when none is given.
std::vector<int> lottoNumbersArgument(const QStringList &texts, const QString &what);

} // namespace zarneko
