// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zarneko {

// Reads the batch count the operator typed. Leading spaces are skipped; then
// either an optional sign and decimal digits, or a hexadecimal form ("$", "x",
// "X", "0x", "0X" and at most eight significant digits, read as a 32-bit
// pattern). Nothing may follow. Decimal values must fit 32 bits.
std::optional<std::int32_t> parseCount(std::string_view text);

// As parseCount, but a text that is no count raises ProgramError
// "'<text>' is not a valid integer value".
std::int32_t countFromText(std::string_view text);

} // namespace zarneko
