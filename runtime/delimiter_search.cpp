#include "runtime/delimiter_search.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexaro::runtime {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// A word whose bytes are 0x80 where the byte equals c's byte. Exact: no false hits from borrows
// because the hits are masked by the bytes' own high bits.
std::uint64_t bytesEqual(std::uint64_t word, std::uint64_t pattern) {
    const std::uint64_t x = word ^ pattern;
    return ~(((x & ~kHighs) + ~kHighs) | x | ~kHighs);
}

template <bool kWithComma>
std::size_t findEnd(const char* data, std::size_t size) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i comma = _mm_set1_epi8(',');
    // Two blocks of 16 a round: one test of the combined mask for 32 bytes.
    for (; i + 32 <= size; i += 32) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16));
        __m128i hitA = _mm_or_si128(_mm_cmpeq_epi8(a, cr), _mm_cmpeq_epi8(a, lf));
        __m128i hitB = _mm_or_si128(_mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(b, lf));
        if constexpr (kWithComma) {
            hitA = _mm_or_si128(hitA, _mm_cmpeq_epi8(a, comma));
            hitB = _mm_or_si128(hitB, _mm_cmpeq_epi8(b, comma));
        }
        const std::uint32_t mask = static_cast<std::uint32_t>(_mm_movemask_epi8(hitA)) |
                                   (static_cast<std::uint32_t>(_mm_movemask_epi8(hitB)) << 16);
        if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(mask));
    }
#endif
    // Eight bytes a round where SSE2 is missing, and for what SSE2 leaves over.
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, sizeof word);
        std::uint64_t hits = bytesEqual(word, kOnes * '\r') | bytesEqual(word, kOnes * '\n');
        if constexpr (kWithComma) hits |= bytesEqual(word, kOnes * ',');
        if (hits != 0) break;  // the byte loop below names the first one, in any byte order
    }
    for (; i < size; ++i) {
        const char c = data[i];
        if (c == '\r' || c == '\n' || (kWithComma && c == ',')) return i;
    }
    return size;
}

}  // namespace

std::size_t findLineEnd(const char* data, std::size_t size) {
    return findEnd<false>(data, size);
}

std::size_t findFieldEnd(const char* data, std::size_t size) {
    return findEnd<true>(data, size);
}

}  // namespace vexaro::runtime
