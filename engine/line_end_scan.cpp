#include "engine/line_end_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexaro::engine {

LineEndScan scanLineEnds(const char* data, std::size_t size, std::uint64_t wanted, bool lastBlock) {
    LineEndScan scan;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 17 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 1));
        const __m128i ends = _mm_or_si128(
            _mm_cmpeq_epi8(bytes, lf), _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(bytes, cr)));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(ends));
        // The count without a bit-count instruction, which not every processor has.
        const __m128i sums = _mm_sad_epu8(_mm_and_si128(ends, _mm_set1_epi8(1)), _mm_setzero_si128());
        const auto count = static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums)) +
                           static_cast<std::uint64_t>(_mm_extract_epi16(sums, 4));
        if (scan.found + count < wanted) {
            scan.found += count;
            continue;
        }
        while (scan.found + 1 < wanted) {
            mask &= mask - 1;
            ++scan.found;
        }
        ++scan.found;
        scan.used = i + static_cast<std::size_t>(__builtin_ctz(mask)) + 1;
        return scan;
    }
#endif
    for (; i < size; ++i) {
        const char c = data[i];
        if (c == '\r') {
            if (i + 1 == size && !lastBlock) {
                scan.used = i;
                return scan;
            }
            if (i + 1 < size && data[i + 1] == '\n') continue;
        } else if (c != '\n') {
            continue;
        }
        if (++scan.found == wanted) {
            scan.used = i + 1;
            return scan;
        }
    }
    scan.used = size;
    return scan;
}

}  // namespace vexaro::engine
