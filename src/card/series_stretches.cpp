// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card/series_stretches.h"

#include "base/program_error.h"
#include "card/card_random.h"

#include <array>

// The checked-in counts (series_stretch_draws.bin, about 5 MB), taken in by
// the assembler as they are: a C++ table of that size would cost the compiler
// far more. The file's digest is named here so that a changed file is never
// taken for the old one by a compiler cache.
asm(".pushsection .rodata\n"
    ".balign 16\n"
    ".global zarneko_series_stretch_draws\n"
    ".hidden zarneko_series_stretch_draws\n"
    "zarneko_series_stretch_draws:\n"
    ".incbin \"" ZARNEKO_STRETCH_DRAWS_FILE "\"\n"
    ".global zarneko_series_stretch_draws_end\n"
    ".hidden zarneko_series_stretch_draws_end\n"
    "zarneko_series_stretch_draws_end:\n"
    ".popsection\n"
    "# " ZARNEKO_STRETCH_DRAWS_SHA256 "\n");

extern "C" const unsigned char zarneko_series_stretch_draws[];
extern "C" const unsigned char zarneko_series_stretch_draws_end[];

namespace zarneko {

namespace {

constexpr std::size_t kExceptionBytes = 8;
constexpr std::uint32_t kLargestByteCount = kStretchDrawBase + kStretchDrawsElsewhere - 1;

ProgramError damaged()
{
    return ProgramError(QStringLiteral("Kart serisinin hazır verisi bozuk."));
}

void putWord(std::vector<unsigned char> &out, std::uint32_t word)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(word >> shift));
}

std::uint32_t word(const unsigned char *bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
        | std::uint32_t(bytes[3]) << 24;
}

// The jump over a stretch of `draws` draws; the counts a byte holds come
// from a table made once.
RandomJump jumpOverStretch(std::uint32_t draws)
{
    static const auto jumps = [] {
        std::array<RandomJump, kStretchDrawsElsewhere> table;
        for (std::size_t k = 0; k < table.size(); ++k)
            table[k] = RandomJump::ofSteps(kStretchDrawBase + k);
        return table;
    }();
    const std::uint32_t k = draws - kStretchDrawBase; // wraps to a large number below the base
    return k < jumps.size() ? jumps[k] : RandomJump::ofSteps(draws);
}

} // namespace

std::vector<unsigned char> encodeStretchDraws(std::span<const std::uint32_t> draws)
{
    std::vector<unsigned char> out;
    std::vector<unsigned char> exceptions;
    out.reserve(draws.size());
    for (std::size_t stretch = 0; stretch < draws.size(); ++stretch) {
        const std::uint32_t count = draws[stretch];
        if (count >= kStretchDrawBase && count <= kLargestByteCount) {
            out.push_back(static_cast<unsigned char>(count - kStretchDrawBase));
        } else {
            out.push_back(kStretchDrawsElsewhere);
            putWord(exceptions, std::uint32_t(stretch));
            putWord(exceptions, count);
        }
    }
    out.insert(out.end(), exceptions.begin(), exceptions.end());
    return out;
}

StretchDraws::StretchDraws(std::span<const unsigned char> data, std::size_t stretches)
{
    if (data.size() < stretches || (data.size() - stretches) % kExceptionBytes != 0)
        throw damaged();
    m_bytes = data.first(stretches);
    m_exceptions = data.subspan(stretches);
}

std::uint32_t StretchDraws::operator[](std::size_t stretch) const
{
    const unsigned char byte = m_bytes[stretch];
    if (byte != kStretchDrawsElsewhere)
        return kStretchDrawBase + byte;
    // A handful in the whole series: looked for one by one.
    for (std::size_t at = 0; at < m_exceptions.size(); at += kExceptionBytes) {
        if (word(&m_exceptions[at]) == stretch)
            return word(&m_exceptions[at + 4]);
    }
    throw damaged();
}

std::vector<std::size_t> StretchDraws::exceptions() const
{
    std::vector<std::size_t> stretches;
    for (std::size_t at = 0; at < m_exceptions.size(); at += kExceptionBytes)
        stretches.push_back(word(&m_exceptions[at]));
    return stretches;
}

const StretchDraws &seriesStretchDraws()
{
    static const StretchDraws draws(
        std::span<const unsigned char>(zarneko_series_stretch_draws, zarneko_series_stretch_draws_end),
        kSeriesStretches);
    return draws;
}

std::uint64_t StretchStarts::stateBefore(std::size_t stretch)
{
    const std::size_t checkpoint = std::size_t(stretch / kStretchesPerCheckpoint);
    const std::size_t checkpointStretch = checkpoint * kStretchesPerCheckpoint;
    if (!m_state || stretch < m_stretch || m_stretch < checkpointStretch) {
        m_stretch = checkpointStretch;
        m_state = seriesCheckpoints()[checkpoint];
    }
    const StretchDraws &draws = seriesStretchDraws();
    for (; m_stretch < stretch; ++m_stretch)
        m_state = jumpOverStretch(draws[m_stretch]).apply(*m_state);
    return *m_state;
}

} // namespace zarneko
