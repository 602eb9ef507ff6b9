// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
//
// Stretches of the fixed series walked side by side in the lanes of the
// vector unit: AVX-512's where the processor has it, else AVX2's. Only the
// functions marked ZARNEKO_AVX512 or ZARNEKO_AVX2 use them, and they run only
// where laneUnitAvailable() says the processor has that unit: the program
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

bool laneUnitAvailable(LaneUnit unit)
{
    switch (unit) {
    case LaneUnit::None:
        return false;
    case LaneUnit::Avx2:
        return __builtin_cpu_supports("avx2");
    case LaneUnit::Avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq")
            && __builtin_cpu_supports("avx512ifma");
    }
    return false;
}

#define ZARNEKO_AVX512 __attribute__((target("avx512f,avx512dq,avx512ifma")))
#define ZARNEKO_AVX2 __attribute__((target("avx2")))

namespace {

// Four vectors side by side keep the multipliers busy while each waits for
// its last product.
constexpr std::size_t kVectors = 4;

// The walks' bookkeeping, alike for every unit: `skipSets(states, sets)`
// moves every lane's state `sets` whole sets on.
template <std::size_t kLanes, class SkipSets>
void walkSideBySide(
    StretchWalks::Taker &walks, std::size_t leastBusy, std::vector<StretchWalk> &left, const SkipSets &skipSets)
{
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
        skipSets(states, sets);
        for (StretchWalk &walk : lane)
            walk.at += sets;
    }
}

// Both units walk as CardSkipper::skipCard does: the same draws and the same
// rules, so that every lane ends where CardSkipper ends (the tests hold them
// equal). Column 9's cells less 81, slot 2's A5 one lower, as CardSkipper has
// them; C5's first three draws side by side: the first that is neither A5 nor
// B5 ends the card, and a lane that refuses all three (one card in about 125)
// draws on by itself.

namespace avx512 {

// Eight lanes a vector.
constexpr std::size_t kLanesPerVector = 8;
constexpr std::size_t kLanes = kLanesPerVector * kVectors;

ZARNEKO_AVX512 inline __m512i broadcast(std::uint64_t value)
{
    return _mm512_set1_epi64(std::int64_t(value));
}

// A RandomJump in every lane.
struct LaneJump
{
    __m512i multiplier;
    __m512i increment;

    ZARNEKO_AVX512 static LaneJump ofSteps(std::uint64_t steps)
    {
        const RandomJump jump = RandomJump::ofSteps(steps);
        return {broadcast(jump.multiplier), broadcast(jump.increment)};
    }
    ZARNEKO_AVX512 __m512i apply(__m512i state) const
    {
        return _mm512_add_epi64(_mm512_mullo_epi64(state, multiplier), increment);
    }
};

// below(10) of the draw that produced each state. The draw (31 bits) times
// 2^52 / 10, rounded up, leaves draw / 10's fraction in the low 52 bits of
// the product, and that fraction times 10 has the remainder in its high
// bits: exact for every 31-bit draw, and two multiply-adds instead of a
// division.
ZARNEKO_AVX512 inline __m512i tenth(__m512i state)
{
    const __m512i draw = _mm512_and_si512(_mm512_srli_epi64(state, 32), broadcast(0x7FFFFFFFu));
    const __m512i fraction
        = _mm512_madd52lo_epu64(_mm512_setzero_si512(), draw, broadcast(((std::uint64_t(1) << 52) + 9) / 10));
    return _mm512_madd52hi_epu64(_mm512_setzero_si512(), fraction, broadcast(10));
}

// CardSkipper::skipCard in eight lanes at once.
class CardLanes
{
public:
    ZARNEKO_AVX512 CardLanes()
        : m_toA5(LaneJump::ofSteps(kDrawsToA5))
        , m_toB5(LaneJump::ofSteps(kDrawsToB5))
        , m_toC5 {LaneJump::ofSteps(kDrawsToC5), LaneJump::ofSteps(kDrawsToC5 + 1), LaneJump::ofSteps(kDrawsToC5 + 2)}
        , m_next(LaneJump::ofSteps(1))
    {
        // B5 moved off A5, by the draw's value (less 81): moveOffAbove's own results.
        alignas(64) std::array<std::uint64_t, 2 * kLanesPerVector> moved {};
        for (std::int32_t cell = 0; cell <= 90 - 81; ++cell)
            moved[std::size_t(cell)] = std::uint64_t(detail::moveOffAbove(cell, cell, 89 - 81));
        m_movedLow = _mm512_load_si512(moved.data());
        m_movedHigh = _mm512_load_si512(moved.data() + kLanesPerVector);
    }

    ZARNEKO_AVX512 __m512i skipCard(__m512i state, int slot) const
    {
        const __m512i a5 = _mm512_sub_epi64(tenth(m_toA5.apply(state)), broadcast(slot == kSlotWithLowA5));
        __m512i b5 = tenth(m_toB5.apply(state));
        b5 = _mm512_mask2_permutex2var_epi64(m_movedLow, b5, _mm512_cmpeq_epi64_mask(b5, a5), m_movedHigh);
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
    ZARNEKO_AVX512 static __mmask8 takes(__m512i c5State, __m512i a5, __m512i b5)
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
ZARNEKO_AVX512 void skipSets(const CardLanes &cards, std::array<std::uint64_t, kLanes> &states, std::uint64_t sets)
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

ZARNEKO_AVX512 void walk(StretchWalks::Taker &walks, std::size_t leastBusy, std::vector<StretchWalk> &left)
{
    const CardLanes cards;
    walkSideBySide<kLanes>(walks, leastBusy, left,
        [&cards](std::array<std::uint64_t, kLanes> &states, std::uint64_t sets) { skipSets(cards, states, sets); });
}

} // namespace avx512

namespace avx2 {

// Four lanes a vector.
constexpr std::size_t kLanesPerVector = 4;
constexpr std::size_t kLanes = kLanesPerVector * kVectors;

ZARNEKO_AVX2 inline __m256i broadcast(std::uint64_t value)
{
    return _mm256_set1_epi64x(std::int64_t(value));
}

// Each lane's high half, in its low half too: the 32-bit multiplies read
// only that. A shuffle, which the multiplies and shifts leave a port for.
ZARNEKO_AVX2 inline __m256i highHalvesDown(__m256i v)
{
    return _mm256_shuffle_epi32(v, 0xF5); // halves 1 1 3 3 of each 128 bits
}

// A RandomJump in every lane. AVX2 multiplies 32 bits by 32 only: the low
// 64 bits of the product are the low halves' product plus the cross
// products moved up by 32.
struct LaneJump
{
    __m256i multiplierLow;
    __m256i multiplierHigh;
    __m256i increment;

    ZARNEKO_AVX2 static LaneJump ofSteps(std::uint64_t steps)
    {
        const RandomJump jump = RandomJump::ofSteps(steps);
        return {broadcast(jump.multiplier & 0xFFFFFFFFu), broadcast(jump.multiplier >> 32), broadcast(jump.increment)};
    }
    ZARNEKO_AVX2 __m256i apply(__m256i state) const
    {
        const __m256i low = _mm256_mul_epu32(state, multiplierLow);
        const __m256i cross = _mm256_add_epi64(
            _mm256_mul_epu32(highHalvesDown(state), multiplierLow), _mm256_mul_epu32(state, multiplierHigh));
        return _mm256_add_epi64(_mm256_add_epi64(low, _mm256_slli_epi64(cross, 32)), increment);
    }
};

// below(10) of the draw that produced each state: draw / 10 is the draw
// times 2^35 / 10 (rounded up), shifted down by 35, exact for every 32-bit
// draw; the remainder is what the quotient's ten times leaves.
ZARNEKO_AVX2 inline __m256i tenth(__m256i state)
{
    const __m256i draw = _mm256_and_si256(highHalvesDown(state), broadcast(0x7FFFFFFFu));
    const __m256i quotient = _mm256_srli_epi64(_mm256_mul_epu32(draw, broadcast(0xCCCCCCCDu)), 35);
    return _mm256_sub_epi64(draw, _mm256_mul_epu32(quotient, broadcast(10)));
}

// CardSkipper::skipCard in four lanes at once.
class CardLanes
{
public:
    ZARNEKO_AVX2 CardLanes()
        : m_toA5(LaneJump::ofSteps(kDrawsToA5))
        , m_toB5(LaneJump::ofSteps(kDrawsToB5))
        , m_toC5 {LaneJump::ofSteps(kDrawsToC5), LaneJump::ofSteps(kDrawsToC5 + 1), LaneJump::ofSteps(kDrawsToC5 + 2)}
        , m_next(LaneJump::ofSteps(1))
    { }

    ZARNEKO_AVX2 __m256i skipCard(__m256i state, int slot) const
    {
        const __m256i a5 = _mm256_sub_epi64(tenth(m_toA5.apply(state)), broadcast(slot == kSlotWithLowA5));
        // moveOffAbove(b5, a5, 8): where B5 equals A5 it moves one up below
        // the bound, one down at it; (below ? 2 : 0) - 1 is that step.
        const __m256i drawnB5 = tenth(m_toB5.apply(state));
        const __m256i moves = _mm256_cmpeq_epi64(drawnB5, a5);
        const __m256i below = _mm256_cmpgt_epi64(broadcast(89 - 81), drawnB5);
        const __m256i step = _mm256_sub_epi64(_mm256_and_si256(below, broadcast(2)), broadcast(1));
        const __m256i b5 = _mm256_add_epi64(drawnB5, _mm256_and_si256(moves, step));
        const __m256i c0 = m_toC5[0].apply(state);
        const __m256i c1 = m_toC5[1].apply(state);
        const __m256i c2 = m_toC5[2].apply(state);
        const __m256i refuses0 = refuses(c0, a5, b5);
        const __m256i refuses1 = refuses(c1, a5, b5);
        const __m256i refuses2 = refuses(c2, a5, b5);
        __m256i end = _mm256_blendv_epi8(c0, _mm256_blendv_epi8(c1, c2, refuses1), refuses0);
        for (__m256i redraw = _mm256_and_si256(refuses0, _mm256_and_si256(refuses1, refuses2));
             !_mm256_testz_si256(redraw, redraw); redraw = _mm256_and_si256(refuses(end, a5, b5), redraw))
            end = _mm256_blendv_epi8(end, m_next.apply(end), redraw);
        return end;
    }

private:
    // All ones in the lanes whose C5 is A5 or B5.
    ZARNEKO_AVX2 static __m256i refuses(__m256i c5State, __m256i a5, __m256i b5)
    {
        const __m256i c5 = tenth(c5State);
        return _mm256_or_si256(_mm256_cmpeq_epi64(c5, a5), _mm256_cmpeq_epi64(c5, b5));
    }

    LaneJump m_toA5;
    LaneJump m_toB5;
    std::array<LaneJump, 3> m_toC5;
    LaneJump m_next;
};

// Every lane `sets` whole sets on.
ZARNEKO_AVX2 void skipSets(const CardLanes &cards, std::array<std::uint64_t, kLanes> &states, std::uint64_t sets)
{
    __m256i lanes[kVectors];
    for (std::size_t v = 0; v < kVectors; ++v)
        lanes[v] = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(states.data() + v * kLanesPerVector));
    for (; sets != 0; --sets) {
        for (int slot = 1; slot <= kSlotsPerSet; ++slot) {
            for (__m256i &lane : lanes)
                lane = cards.skipCard(lane, slot);
        }
    }
    for (std::size_t v = 0; v < kVectors; ++v)
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(states.data() + v * kLanesPerVector), lanes[v]);
}

ZARNEKO_AVX2 void walk(StretchWalks::Taker &walks, std::size_t leastBusy, std::vector<StretchWalk> &left)
{
    const CardLanes cards;
    walkSideBySide<kLanes>(walks, leastBusy, left,
        [&cards](std::array<std::uint64_t, kLanes> &states, std::uint64_t sets) { skipSets(cards, states, sets); });
}

} // namespace avx2

} // namespace

void walkInLanes(LaneUnit unit, StretchWalks::Taker &walks, std::size_t leastBusy, std::vector<StretchWalk> &left)
{
    if (unit == LaneUnit::Avx512)
        avx512::walk(walks, leastBusy, left);
    else if (unit == LaneUnit::Avx2)
        avx2::walk(walks, leastBusy, left);
}

#else

bool laneUnitAvailable(LaneUnit)
{
    return false;
}

void walkInLanes(LaneUnit, StretchWalks::Taker &, std::size_t, std::vector<StretchWalk> &)
{ }

#endif

} // namespace zarneko::detail
