// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace zarneko {

// Cards as CSV after RFC 4180: a header line, then one line per card with
// its number, its slot and its fifteen numbers in row order (A1-A5, B1-B5,
// C1-C5), comma-separated, every line ended by CR LF. Numbers only, so no
// field needs quotes. Tens of millions of cards go through here: lines are
// built by hand in one large buffer (no allocation, no formatting library per
// card) and handed on a block at a time.
class CardCsvWriter
{
public:
    using Sink = std::function<void(const char *data, std::size_t size)>;

    explicit CardCsvWriter(Sink sink);
    ~CardCsvWriter() = default; // what is not flushed is dropped

    void writeHeader();
    void writeCard(const Card &card)
    {
        if (m_buffer.size() - m_used < kLongestLine)
            flush();
        writeLine(card);
    }
    void flush();

    static constexpr std::size_t kBlockSize = std::size_t(1) << 20;
    // Room a line may take, fixed-size copies included: a card number of up
    // to 20 digits copied as its whole block, ",4,", fifteen numbers of up to
    // two digits, each copied with four bytes, and CR LF. A block is handed
    // on when less than this is left.
    static constexpr std::size_t kLongestLine = 24 + 3 + 15 * 3 + 1 + 2;

private:
    void writeLine(const Card &card);
    void writeNumber(CardNumber number);

    Sink m_sink;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
    // The last card number's digits, counted on in place for the next one,
    // and copied as one block of fixed size (the length varies too little for
    // a copy of its own length to pay).
    char m_number[24] {};
    std::size_t m_numberLength = 0;
    CardNumber m_lastNumber = 0;
};

} // namespace zarneko
