// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "cli/card_csv.h"

#include "card/card.h"

#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

namespace zarneko {

namespace {

// The header line, copied unchanged by writeHeader; its seventeen fields follow the order
// writeLine writes: card number, slot, then the fifteen numbers.
constexpr std::string_view kHeader = "kart,yer,A1,A2,A3,A4,A5,B1,B2,B3,B4,B5,C1,C2,C3,C4,C5\r\n";

// The text of every number 0-99 followed by a comma, and its length.
struct NumberTexts
{
    // Four bytes per entry, so writeLine can always copy four bytes; only the first `length` bytes
    // count, and the next number overwrites the rest.
    std::array<std::array<char, 4>, 100> text {};
    std::array<std::uint8_t, 100> length {};

    constexpr NumberTexts()
    {
        for (int n = 0; n < 100; ++n) {
            std::size_t i = 0;
            // One-digit numbers get no leading zero: 7 becomes "7," with length 2, and 42 becomes
            // "42," with length 3.
            if (n >= 10)
                text[std::size_t(n)][i++] = char('0' + n / 10);
            text[std::size_t(n)][i++] = char('0' + n % 10);
            text[std::size_t(n)][i++] = ',';
            length[std::size_t(n)] = std::uint8_t(i);
        }
    }
};
constexpr NumberTexts kNumbers;

} // namespace

CardCsvWriter::CardCsvWriter(Sink sink)
    : m_sink(std::move(sink))
    , m_buffer(kBlockSize)
{ }

void CardCsvWriter::writeHeader()
{
    // Flushes first when the header would not fit in what is left of the block.
    if (m_buffer.size() - m_used < kHeader.size())
        flush();
    std::memcpy(m_buffer.data() + m_used, kHeader.data(), kHeader.size());
    m_used += kHeader.size();
}

void CardCsvWriter::flush()
{
    // An empty buffer is not handed to the sink, so flush may be called any number of times.
    if (m_used != 0)
        m_sink(m_buffer.data(), m_used);
    m_used = 0;
}

void CardCsvWriter::writeNumber(CardNumber number)
{
    // Cards mostly come in order: counting the digits on is cheaper than
    // writing the number anew.
    if (m_lastNumber > 0 && number == m_lastNumber + 1) {
        // Carries from the last digit. For 199 to 200, the trailing 9s turn to 0s and the 1 is
        // raised. For 99 to 100, both 9s turn to 0s, the first becomes 1 and a 0 is appended.
        std::size_t i = m_numberLength;
        while (i > 0 && m_number[i - 1] == '9')
            m_number[--i] = '0';
        if (i == 0) { // all nines turned to zeros: one digit more, 10...0
            m_number[0] = '1';
            m_number[m_numberLength++] = '0';
        } else {
            ++m_number[i - 1];
        }
    } else {
        // The first number (m_lastNumber is still 0) and any number that does not follow the last
        // one are written in full.
        m_numberLength = std::size_t(std::to_chars(m_number, m_number + sizeof m_number, number).ptr - m_number);
    }
    m_lastNumber = number;
    // Copies all 24 bytes but advances only by the digit count; writeCard leaves room for that
    // through kLongestLine before writeLine runs.
    std::memcpy(m_buffer.data() + m_used, m_number, sizeof m_number);
    m_used += m_numberLength;
}

void CardCsvWriter::writeLine(const Card &card)
{
    writeNumber(card.number);
    char *out = m_buffer.data() + m_used;
    *out++ = ',';
    *out++ = char('0' + slotOfCard(card.number));
    *out++ = ',';
    for (const CardRow *row : {&card.rowA, &card.rowB, &card.rowC}) {
        for (std::int32_t number : *row) {
            const auto n = std::size_t(number);
            // Each number indexes kNumbers directly, so it must lie within 0-99; four bytes are
            // copied and only its length is kept.
            std::memcpy(out, kNumbers.text[n].data(), 4);
            out += kNumbers.length[n];
        }
    }
    // Every number leaves a comma behind it, so the last comma becomes the CR of the line end.
    out[-1] = '\r'; // the last number's comma
    *out++ = '\n';
    m_used = std::size_t(out - m_buffer.data());
}

} // namespace zarneko
