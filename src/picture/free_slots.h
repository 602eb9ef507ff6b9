// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QtGlobal>

#include <optional>
#include <vector>

namespace zarneko {

// Which slots of an object table of up to 65536 entries are taken. A new
// object takes the lowest free slot, as GDI numbers them; finding it reads
// one word of a summary and one word of the table, so a file that fills and
// empties slots at will costs no more a record than any other.
class FreeSlots
{
public:
    explicit FreeSlots(int count);

    // Takes the lowest free slot; none when the table is full.
    std::optional<int> take();
    void release(int slot);

private:
    int m_count;
    std::vector<quint64> m_taken; // a bit a slot
    std::vector<quint64> m_full; // a bit a word of m_taken that has no free slot left
};

} // namespace zarneko
