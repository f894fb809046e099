// Reading the six numbers of a well-formed combination with SSE2, for the runs of well-formed
// lines: sixteen bytes at a time give six 16-bit lanes of numbers, checked together for being in
// 1..49 and strictly ascending (hence all different), the case that needs no further look.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>

#include <array>
#include <cstdint>

#include "engine/check/combination_rank.h"

namespace vexaro::check::simd {

// Pairs of digit offsets (tens first) become numbers in 16-bit lanes.
inline __m128i pairsToNumbers(__m128i offsets) {
    const __m128i tens = _mm_and_si128(offsets, _mm_set1_epi16(0x00FF));
    const __m128i ones = _mm_srli_epi16(offsets, 8);
    return _mm_add_epi16(_mm_mullo_epi16(tens, _mm_set1_epi16(10)), ones);
}

// True when lanes 0..5 hold numbers of 1..49 in strictly ascending order: the lanes 0, n0, ..., n5,
// 50 must each be below the next, all in one comparison.
inline bool plainAscending(__m128i numbers) {
    const __m128i framed = _mm_insert_epi16(_mm_slli_si128(numbers, 2), kHighestNumber + 1, 7);
    const __m128i ascending = _mm_cmplt_epi16(framed, _mm_srli_si128(framed, 2));
    return (_mm_movemask_epi8(ascending) & 0x3FFF) == 0x3FFF;
}

namespace detail {

constexpr int kPairStride = 50;

// pairRanks[j][a * 50 + b]: what numbers a and b, in places 2j and 2j + 1, add to the colex sum of
// combinationRank, so that three lookups give the rank.
constexpr auto makePairRanks() {
    std::array<std::array<std::uint32_t, std::size_t{kPairStride} * kPairStride>, 3> table{};
    for (int j = 0; j < 3; ++j) {
        for (int a = 1; a <= kHighestNumber; ++a) {
            for (int b = 1; b <= kHighestNumber; ++b) {
                table[j][a * kPairStride + b] = check::detail::kBinomials[6 - 2 * j][kHighestNumber - a] +
                                                check::detail::kBinomials[5 - 2 * j][kHighestNumber - b];
            }
        }
    }
    return table;
}

inline constexpr auto kPairRanks = makePairRanks();

}  // namespace detail

// The rank of lanes 0..5 when plainAscending holds; the same as combinationRank.
inline std::uint32_t rankOf(__m128i numbers) {
    const __m128i pairs = _mm_madd_epi16(numbers, _mm_setr_epi16(detail::kPairStride, 1, detail::kPairStride,
                                                                 1, detail::kPairStride, 1, 0, 0));
    const std::uint32_t colex = detail::kPairRanks[0][_mm_extract_epi16(pairs, 0)] +
                                detail::kPairRanks[1][_mm_extract_epi16(pairs, 2)] +
                                detail::kPairRanks[2][_mm_extract_epi16(pairs, 4)];
    return kCombinationCount - 1 - colex;
}

}  // namespace vexaro::check::simd

#endif
