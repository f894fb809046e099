// The first look at a block of the first pass (bulk_runs.h): which of its units' bytes do not fit
// their places, and which units follow the one before them. Each unit is one or two loads of 16
// bytes; SSE2 takes one load at a time, AVX2 (where the processor has it) two: two LEGAL lines, or
// both loads of a KORVAL group.
//
// A Unit gives, besides what bulk_runs.h lists:
//   kLoads, part(loaded, k)    its loads, and the k-th of them
//   expected(k), limits(k)     each byte's expected value and the limit misfitting adds to it
//   misfitBits(k)              the bytes of load k that must fit
//   step(k, carry), followBits(k)
//                              (two loads) load k of a unit that follows minus that of the one
//                              before, in 16-bit lanes: zero but for the sixth number's lane, whose
//                              ones digit is one more, or (carry) '0' after '9' with the tens one
//                              more; the bytes that must agree
// A unit of one load (a LEGAL line) holds its six numbers' digits, tens first, in lanes 0..5: it
// follows the one before when it is the next combination in lexicographic order, so that a file
// in that order is one run from block to block.
#pragma once

#if defined(__SSE2__)

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "engine/check/simd_numbers.h"

namespace vexaro::check::bulk {

// The small-buffer build reads 128 bytes at a time: its blocks must fit, so that fuzzing reaches them.
#ifdef VEXARO_SMALL_BUFFERS
inline constexpr std::size_t kBlockUnits = 4;
#else
inline constexpr std::size_t kBlockUnits = 16;
#endif

inline __m128i load16(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Each byte xor its expected value, plus its limit: the high bit is set when the difference
// exceeds 127 - limit (a digit '0' with limit 118 allows 0..9, a line end with 127 only itself).
inline __m128i misfitting(__m128i bytes, __m128i expected, __m128i limits) {
    return _mm_adds_epu8(_mm_xor_si128(bytes, expected), limits);
}
inline constexpr char kTensLimit = 123;  // '0'..'4'
inline constexpr char kOnesLimit = 118;  // '0'..'9'
inline constexpr char kEndLimit = 127;   // the line end itself

// A value in one 16-bit lane, zero in the others.
template <int kLane>
inline __m128i inLane(short value) {
    return _mm_setr_epi16(kLane == 0 ? value : 0, kLane == 1 ? value : 0, kLane == 2 ? value : 0,
                          kLane == 3 ? value : 0, kLane == 4 ? value : 0, kLane == 5 ? value : 0,
                          kLane == 6 ? value : 0, kLane == 7 ? value : 0);
}
// The ones digit is a lane's high byte: one more, or '9' back to '0' and the tens one more.
template <int kLane>
inline __m128i sixthStep(bool carry) {
    return inLane<kLane>(carry ? static_cast<short>(0x0001 - 0x0900) : static_cast<short>(0x0100));
}

// Two loads in one register, the first in the low half.
[[gnu::target("avx2")]] inline __m256i bothHalves(__m128i low, __m128i high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

// Lanes 0..5 where now is the combination after previous (plain) in lexicographic order, numbers
// in 16-bit lanes. The numbers of previous at their highest (44 + k in lane k, the five after the
// last lane below its highest) stay as a suffix; the last lane below is one more in now, those
// before it the same, and each lane after it one more than now's lane before.
inline __m128i nextLanes(__m128i previous, __m128i now) {
    const __m128i highest =
        _mm_or_si128(_mm_cmpeq_epi16(previous, _mm_setr_epi16(44, 45, 46, 47, 48, 49, 0, 0)),
                     _mm_setr_epi16(0, 0, 0, 0, 0, 0, -1, -1));
    const __m128i beforeHighest = _mm_srli_si128(highest, 2);
    // Lane 0 at its highest: previous is the last combination, which nothing follows.
    const __m128i shifted = _mm_or_si128(_mm_slli_si128(now, 2), _mm_setr_epi16(0x4000, 0, 0, 0, 0, 0, 0, 0));
    const __m128i base = _mm_or_si128(_mm_and_si128(highest, shifted), _mm_andnot_si128(highest, previous));
    return _mm_cmpeq_epi16(now, _mm_sub_epi16(base, beforeHighest));
}
[[gnu::target("avx2")]] inline __m256i nextLanes(__m256i previous, __m256i now) {
    const __m256i highest = _mm256_or_si256(
        _mm256_cmpeq_epi16(previous,
                           _mm256_setr_epi16(44, 45, 46, 47, 48, 49, 0, 0, 44, 45, 46, 47, 48, 49, 0, 0)),
        _mm256_setr_epi16(0, 0, 0, 0, 0, 0, -1, -1, 0, 0, 0, 0, 0, 0, -1, -1));
    const __m256i beforeHighest = _mm256_srli_si256(highest, 2);
    const __m256i shifted =
        _mm256_or_si256(_mm256_slli_si256(now, 2),
                        _mm256_setr_epi16(0x4000, 0, 0, 0, 0, 0, 0, 0, 0x4000, 0, 0, 0, 0, 0, 0, 0));
    const __m256i base = _mm256_blendv_epi8(previous, shifted, highest);
    return _mm256_cmpeq_epi16(now, _mm256_sub_epi16(base, beforeHighest));
}

// The numbers of one-load units, digits in place, in 16-bit lanes; the AVX2 one of two units.
inline __m128i numbersOf(__m128i digits) {
    return simd::pairsToNumbers(_mm_sub_epi8(digits, _mm_set1_epi8('0')));
}
[[gnu::target("avx2")]] inline __m256i numbersOf(__m256i digits) {
    return _mm256_sub_epi16(_mm256_maddubs_epi16(digits, _mm256_set1_epi16(0x010A)), _mm256_set1_epi16(528));
}

struct BlockScan {
    bool misfit;       // a byte of some unit does not fit its place
    unsigned follows;  // bit i: unit i follows the one before it
};

// 0x10000 when every bit of mask that counts is set.
inline unsigned allOf(int mask, int counted) {
    return (static_cast<unsigned>(mask) | (0xFFFFu & ~static_cast<unsigned>(counted))) + 1;
}

// last: the unit before the block.
template <typename Unit>
BlockScan scanBlock(const char* p, const typename Unit::Loaded& last) {
    unsigned follows = 0;
    if constexpr (Unit::kLoads == 1) {
        __m128i misfits = _mm_setzero_si128();
        __m128i previous = numbersOf(Unit::part(last, 0));
        for (std::size_t i = 0; i < kBlockUnits; ++i) {
            const __m128i now = Unit::part(Unit::read(p + i * Unit::kBytes), 0);
            misfits = _mm_or_si128(misfits, misfitting(now, Unit::expected(0), Unit::limits(0)));
            const __m128i numbers = numbersOf(now);
            follows |= (allOf(_mm_movemask_epi8(nextLanes(previous, numbers)), 0x0FFF) >> 16) << i;
            previous = numbers;
        }
        return {(_mm_movemask_epi8(misfits) & Unit::misfitBits(0)) != 0, follows};
    } else {
        __m128i misfits[Unit::kLoads] = {};
        typename Unit::Loaded previous = last;
        for (std::size_t i = 0; i < kBlockUnits; ++i) {
            const typename Unit::Loaded now = Unit::read(p + i * Unit::kBytes);
            unsigned same = 0x10000;
            for (std::size_t k = 0; k < Unit::kLoads; ++k) {
                misfits[k] = _mm_or_si128(misfits[k],
                                          misfitting(Unit::part(now, k), Unit::expected(k), Unit::limits(k)));
                const __m128i step = _mm_sub_epi16(Unit::part(now, k), Unit::part(previous, k));
                const __m128i stepped = _mm_or_si128(_mm_cmpeq_epi16(step, Unit::step(k, false)),
                                                     _mm_cmpeq_epi16(step, Unit::step(k, true)));
                same &= allOf(_mm_movemask_epi8(stepped), Unit::followBits(k));
            }
            follows |= (same >> 16) << i;
            previous = now;
        }
        bool misfit = false;
        for (std::size_t k = 0; k < Unit::kLoads; ++k)
            misfit |= (_mm_movemask_epi8(misfits[k]) & Unit::misfitBits(k)) != 0;
        return {misfit, follows};
    }
}

// The same with AVX2, two loads at a time.
template <typename Unit>
[[gnu::target("avx2")]] BlockScan scanBlockWide(const char* p, const typename Unit::Loaded& last) {
    __m256i misfits = _mm256_setzero_si256();
    unsigned follows = 0;
    if constexpr (Unit::kLoads == 1) {
        // Lines 2j and 2j + 1, after lines 2j - 1 and 2j.
        const __m256i expected = bothHalves(Unit::expected(0), Unit::expected(0));
        const __m256i limits = bothHalves(Unit::limits(0), Unit::limits(0));
        const __m128i lastDigits = Unit::part(last, 0);
        __m256i previous = numbersOf(bothHalves(lastDigits, lastDigits));
        for (std::size_t j = 0; j < kBlockUnits; j += 2) {
            const __m128i first = Unit::part(Unit::read(p + j * Unit::kBytes), 0);
            const __m128i second = Unit::part(Unit::read(p + (j + 1) * Unit::kBytes), 0);
            const __m256i now = bothHalves(first, second);
            misfits = _mm256_or_si256(misfits, _mm256_adds_epu8(_mm256_xor_si256(now, expected), limits));
            const __m256i numbers = numbersOf(now);
            // The lines before: the last of the pair before, then the first of this one.
            const __m256i before = _mm256_permute2x128_si256(previous, numbers, 0x21);
            const auto next = static_cast<unsigned>(_mm256_movemask_epi8(nextLanes(before, numbers)));
            follows |= (allOf(static_cast<int>(next & 0xFFFF), 0x0FFF) >> 16) << j;
            follows |= (allOf(static_cast<int>(next >> 16), 0x0FFF) >> 16) << (j + 1);
            previous = numbers;
        }
        const auto counted = static_cast<unsigned>(Unit::misfitBits(0)) * 0x10001u;
        return {(static_cast<unsigned>(_mm256_movemask_epi8(misfits)) & counted) != 0, follows};
    } else {
        // Both loads of a unit, after those of the unit before.
        const __m256i expected = bothHalves(Unit::expected(0), Unit::expected(1));
        const __m256i limits = bothHalves(Unit::limits(0), Unit::limits(1));
        const __m256i ones = bothHalves(Unit::step(0, false), Unit::step(1, false));
        const __m256i tens = bothHalves(Unit::step(0, true), Unit::step(1, true));
        const std::uint64_t counted = static_cast<std::uint64_t>(Unit::followBits(0)) |
                                      static_cast<std::uint64_t>(Unit::followBits(1)) << 16;
        __m256i previous = bothHalves(Unit::part(last, 0), Unit::part(last, 1));
        for (std::size_t i = 0; i < kBlockUnits; ++i) {
            const typename Unit::Loaded loaded = Unit::read(p + i * Unit::kBytes);
            const __m256i now = bothHalves(Unit::part(loaded, 0), Unit::part(loaded, 1));
            misfits = _mm256_or_si256(misfits, _mm256_adds_epu8(_mm256_xor_si256(now, expected), limits));
            const __m256i step = _mm256_sub_epi16(now, previous);
            const auto stepped = static_cast<std::uint32_t>(_mm256_movemask_epi8(
                _mm256_or_si256(_mm256_cmpeq_epi16(step, ones), _mm256_cmpeq_epi16(step, tens))));
            follows |= static_cast<unsigned>(((stepped | (0xFFFFFFFFu & ~counted)) + std::uint64_t{1}) >> 32)
                       << i;
            previous = now;
        }
        const auto misfitCounted =
            static_cast<unsigned>(Unit::misfitBits(0)) | static_cast<unsigned>(Unit::misfitBits(1)) << 16;
        return {(static_cast<unsigned>(_mm256_movemask_epi8(misfits)) & misfitCounted) != 0, follows};
    }
}

// Whether blocks are scanned with AVX2: where the processor and the system allow it. The tests
// turn it off to try the SSE2 way as well.
inline bool& wideScans() {
    static bool wide = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return wide;
}

// The first unit of the block at p whose bytes do not fit; the last when only the byte after the
// block does not.
template <typename Unit>
std::size_t firstMisfit(const char* p) {
    std::size_t i = 0;
    for (; i < kBlockUnits; ++i) {
        const typename Unit::Loaded now = Unit::read(p + i * Unit::kBytes);
        bool misfit = false;
        for (std::size_t k = 0; k < Unit::kLoads; ++k) {
            const __m128i misfits = misfitting(Unit::part(now, k), Unit::expected(k), Unit::limits(k));
            misfit |= (_mm_movemask_epi8(misfits) & Unit::misfitBits(k)) != 0;
        }
        if (misfit) break;
    }
    if (i == kBlockUnits) return kBlockUnits - 1;
    // A CR alone before a unit that starts with LF is one of a CR LF: the unit before is not taken.
    if (i > 0 && !Unit::endsWell(p + i * Unit::kBytes)) --i;
    return i;
}

}  // namespace vexaro::check::bulk

#endif
