// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "picture/free_slots.h"

#include <bit>

namespace zarneko {

namespace {

// Slots are kept 64 to a word, so slot s sits in bit s % 64 of word s / 64.
constexpr int kBits = 64;
constexpr quint64 kAll = ~quint64(0);

} // namespace

// The count is clamped to 0..65536, so a count of 0 leaves both tables empty and take always finds
// nothing. For a count of 100, m_taken has two words, the tail is 36, and the last word's bits 36
// to 63 start set, so slots 100 to 127 are never handed out.
FreeSlots::FreeSlots(int count)
    : m_count(qBound(0, count, 65536))
    , m_taken(size_t((m_count + kBits - 1) / kBits))
    , m_full(size_t((m_taken.size() + kBits - 1) / kBits))
{
    // Bits past the end of the table count as taken, so they are never handed out.
    if (const int tail = m_count % kBits; tail != 0)
        m_taken.back() = kAll << tail;
    for (size_t word = 0; word < m_taken.size(); ++word) {
        if (m_taken[word] == kAll)
            m_full[word / kBits] |= quint64(1) << (word % kBits);
    }
}

std::optional<int> FreeSlots::take()
{
    for (size_t group = 0; group < m_full.size(); ++group) {
        const quint64 open = ~m_full[group];
        if (open == 0)
            continue;
        // The lowest clear summary bit names the lowest word that still has a free slot.
        const size_t word = group * kBits + size_t(std::countr_zero(open));
        // Summary bits past the last real word stay clear. Landing on one means every real word
        // below it is full.
        if (word >= m_taken.size())
            return std::nullopt;
        const int bit = std::countr_zero(~m_taken[word]);
        m_taken[word] |= quint64(1) << bit;
        // Marking a word full once its last bit is taken keeps the next search from stopping
        // there.
        if (m_taken[word] == kAll)
            m_full[group] |= quint64(1) << (word % kBits);
        return int(word) * kBits + bit;
    }
    return std::nullopt;
}

void FreeSlots::release(int slot)
{
    // Out-of-range slots are ignored, so the padding bits past the count stay taken.
    if (slot < 0 || slot >= m_count)
        return;
    const size_t word = size_t(slot / kBits);
    m_taken[word] &= ~(quint64(1) << (slot % kBits));
    // Any word that loses a bit has room again, so its summary bit is cleared even if it was
    // already clear.
    m_full[word / kBits] &= ~(quint64(1) << (word % kBits));
}

} // namespace zarneko
