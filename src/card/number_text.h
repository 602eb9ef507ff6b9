// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

namespace zarneko {

// A number as the program shows it: plain decimal digits, a minus sign only
// when negative, no padding or grouping. Built on the stack, no allocation.
class NumberText
{
public:
    explicit NumberText(std::int64_t value) { m_end = std::to_chars(m_digits, m_digits + sizeof m_digits, value).ptr; }
    std::string_view view() const { return {m_digits, std::size_t(m_end - m_digits)}; }

private:
    char m_digits[20];
    char *m_end;
};

} // namespace zarneko
