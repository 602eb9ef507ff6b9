// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
//
// Stretches of the fixed series walked side by side in the lanes of the
// vector unit. Only the functions marked ZARNEKO_LANES use AVX-512, and they
// run only where laneWalkAvailable() says the processor has it: the program
// itself is built for any amd64 processor.
#include "card/stretch_walk.h"

#include "card/draw_card.h"

#include <algorithm>
#include <array>
#include <limits>

#if defined(__x86_64__)
// GCC 12 takes the deliberately undefined vectors some intrinsics start
// from for uninitialised ones (fixed in GCC 13).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

namespace zarneko::detail {

#if defined(__x86_64__)

bool laneWalkAvailable()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq")
        && __builtin_cpu_supports("avx512ifma");
}

#define ZARNEKO_LANES __attribute__((target("avx512f,avx512dq,avx512ifma")))

namespace {

// Eight lanes a vector; four vectors side by side keep the multiplier busy
// while each waits for its last product.
constexpr std::size_t kLanesPerVector = 8;
constexpr std::size_t kVectors = 4;
constexpr std::size_t kLanes = kLanesPerVector * kVectors;

ZARNEKO_LANES inline __m512i broadcast(std::uint64_t value)
{
    return _mm512_set1_epi64(std::int64_t(value));
}

// A RandomJump in every lane.
struct LaneJump
{
    __m512i multiplier;
    __m512i increment;

    ZARNEKO_LANES static LaneJump ofSteps(std::uint64_t steps)
    {
        const RandomJump jump = RandomJump::ofSteps(steps);
        return {broadcast(jump.multiplier), broadcast(jump.increment)};
    }
    ZARNEKO_LANES __m512i apply(__m512i state) const
    {
        return _mm512_add_epi64(_mm512_mullo_epi64(state, multiplier), increment);
    }
};

// below(10) of the draw that produced each state. The draw (31 bits) times
// 2^52 / 10, rounded up, leaves draw / 10's fraction in the low 52 bits of
// the product, and that fraction times 10 has the remainder in its high
// bits: exact for every 31-bit draw, and two multiply-adds instead of a
// division.
ZARNEKO_LANES inline __m512i tenth(__m512i state)
{
    const __m512i draw = _mm512_and_si512(_mm512_srli_epi64(state, 32), broadcast(0x7FFFFFFFu));
    const __m512i fraction
        = _mm512_madd52lo_epu64(_mm512_setzero_si512(), draw, broadcast(((std::uint64_t(1) << 52) + 9) / 10));
    return _mm512_madd52hi_epu64(_mm512_setzero_si512(), fraction, broadcast(10));
}

// CardSkipper::skipCard in eight lanes at once: the same draws and the same
// rules, so that every lane ends where CardSkipper ends (the tests hold the
// two equal).
class CardLanes
{
public:
    ZARNEKO_LANES CardLanes()
        : m_toA5(LaneJump::ofSteps(5))
        , m_toB5(LaneJump::ofSteps(10))
        , m_toC5 {LaneJump::ofSteps(15), LaneJump::ofSteps(16), LaneJump::ofSteps(17)}
        , m_next(LaneJump::ofSteps(1))
    {
        // B5 moved off A5, by the draw's value (less 81): moveOffAbove's own results.
        alignas(64) std::array<std::uint64_t, 2 * kLanesPerVector> moved {};
        for (std::int32_t cell = 0; cell <= 90 - 81; ++cell)
            moved[std::size_t(cell)] = std::uint64_t(detail::moveOffAbove(cell, cell, 89 - 81));
        m_movedLow = _mm512_load_si512(moved.data());
        m_movedHigh = _mm512_load_si512(moved.data() + kLanesPerVector);
    }

    ZARNEKO_LANES __m512i skipCard(__m512i state, int slot) const
    {
        // Column 9's cells less 81, slot 2's A5 one lower, as CardSkipper has them.
        const __m512i a5 = _mm512_sub_epi64(tenth(m_toA5.apply(state)), broadcast(slot == kSlotWithLowA5));
        __m512i b5 = tenth(m_toB5.apply(state));
        b5 = _mm512_mask2_permutex2var_epi64(m_movedLow, b5, _mm512_cmpeq_epi64_mask(b5, a5), m_movedHigh);
        // C5's first three draws side by side: the first that is neither A5
        // nor B5 ends the card. A lane that refuses all three (one card in
        // about 125) draws on by itself.
        const __m512i c0 = m_toC5[0].apply(state);
        const __m512i c1 = m_toC5[1].apply(state);
        const __m512i c2 = m_toC5[2].apply(state);
        const __mmask8 takes0 = takes(c0, a5, b5);
        const __mmask8 takes1 = takes(c1, a5, b5);
        const __mmask8 takes2 = takes(c2, a5, b5);
        __m512i end = _mm512_mask_blend_epi64(takes0, _mm512_mask_blend_epi64(takes1, c2, c1), c0);
        for (__mmask8 redraw = __mmask8(~(takes0 | takes1 | takes2)); redraw != 0;
             redraw &= __mmask8(~takes(end, a5, b5)))
            end = _mm512_mask_mov_epi64(end, redraw, m_next.apply(end));
        return end;
    }

private:
    // The lanes whose C5 is neither A5 nor B5.
    ZARNEKO_LANES static __mmask8 takes(__m512i c5State, __m512i a5, __m512i b5)
    {
        const __m512i c5 = tenth(c5State);
        return _mm512_mask_cmpneq_epi64_mask(_mm512_cmpneq_epi64_mask(c5, a5), c5, b5);
    }

    LaneJump m_toA5;
    LaneJump m_toB5;
    std::array<LaneJump, 3> m_toC5;
    LaneJump m_next;
    __m512i m_movedLow;
    __m512i m_movedHigh;
};

// Every lane `sets` whole sets on.
ZARNEKO_LANES void skipSets(const CardLanes &cards, std::array<std::uint64_t, kLanes> &states, std::uint64_t sets)
{
    __m512i lanes[kVectors];
    for (std::size_t v = 0; v < kVectors; ++v)
        lanes[v] = _mm512_loadu_si512(states.data() + v * kLanesPerVector);
    for (; sets != 0; --sets) {
        for (int slot = 1; slot <= kSlotsPerSet; ++slot) {
            for (__m512i &lane : lanes)
                lane = cards.skipCard(lane, slot);
        }
    }
    for (std::size_t v = 0; v < kVectors; ++v)
        _mm512_storeu_si512(states.data() + v * kLanesPerVector, lanes[v]);
}

} // namespace

ZARNEKO_LANES void walkInLanes(StretchWalks &walks, std::size_t leastBusy, std::vector<StretchWalk> &left)
{
    const CardLanes cards;
    std::array<StretchWalk, kLanes> lane {};
    std::array<bool, kLanes> busy {};
    std::array<std::uint64_t, kLanes> states {};
    bool moreToTake = true;
    for (;;) {
        // Each lane notes the state of a set it has reached; a lane whose
        // walk has ended takes the next one.
        std::size_t busyLanes = 0;
        std::uint64_t sets = std::numeric_limits<std::uint64_t>::max();
        for (std::size_t i = 0; i < kLanes; ++i) {
            StretchWalk &walk = lane[i];
            walk.state = states[i];
            walk.noteHere();
            while (walk.done() && moreToTake) {
                moreToTake = walks.take(walk);
                walk.noteHere();
            }
            busy[i] = !walk.done();
            if (busy[i]) {
                ++busyLanes;
                sets = std::min(sets, walk.setsToNext());
                states[i] = walk.state;
            }
        }
        if (busyLanes == 0 || (!moreToTake && busyLanes < leastBusy)) {
            for (std::size_t i = 0; i < kLanes; ++i) {
                if (busy[i])
                    left.push_back(lane[i]);
            }
            return;
        }
        // All lanes on until the nearest set that one of them notes; the
        // lanes left idle walk along for nothing.
        skipSets(cards, states, sets);
        for (StretchWalk &walk : lane)
            walk.at += sets;
    }
}

#else

bool laneWalkAvailable()
{
    return false;
}

void walkInLanes(StretchWalks &, std::size_t, std::vector<StretchWalk> &)
{ }

#endif

} // namespace zarneko::detail
