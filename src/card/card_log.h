// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <string_view>

namespace zarneko {

// The card log grid as the batch sees it: cells it can write. It has six
// columns and 1000 rows; row 0 and column 0 are its headings.
class CardLog
{
public:
    static constexpr int kColumns = 6;
    static constexpr int kRows = 1000;

    virtual ~CardLog() = default;
    virtual void writeCell(int column, int row, std::string_view text) = 0;
};

} // namespace zarneko
