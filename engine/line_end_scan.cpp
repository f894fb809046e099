#include "engine/line_end_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexaro::engine {

#if defined(__SSE2__)
namespace {

// 0xFF at each byte of the 16 at p that ends a line: an LF, or a CR not followed by an LF.
__m128i lineEndsAt(const char* p) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    return _mm_or_si128(_mm_cmpeq_epi8(bytes, lf),
                        _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(bytes, cr)));
}

// The sum of the 16 bytes, without a bit-count instruction, which not every processor has.
std::uint64_t bytesSummed(__m128i bytes) {
    const __m128i sums = _mm_sad_epu8(bytes, _mm_setzero_si128());
    return static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums)) +
           static_cast<std::uint64_t>(_mm_extract_epi16(sums, 4));
}

}  // namespace
#endif

LineEndScan scanLineEnds(const char* data, std::size_t size, std::uint64_t wanted, bool lastBlock) {
    LineEndScan scan;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Most of a part lies far from its last line end: 64 bytes a round, their marks summed once.
    for (; i + 65 <= size; i += 64) {
        // Each mark is -1: the four summed are minus the line ends at each place, 0 to 4.
        const __m128i negated =
            _mm_add_epi8(_mm_add_epi8(lineEndsAt(data + i), lineEndsAt(data + i + 16)),
                         _mm_add_epi8(lineEndsAt(data + i + 32), lineEndsAt(data + i + 48)));
        const std::uint64_t count = bytesSummed(_mm_sub_epi8(_mm_setzero_si128(), negated));
        if (scan.found + count >= wanted) break;  // the last one wanted is in these 64 bytes
        scan.found += count;
    }
    for (; i + 17 <= size; i += 16) {
        const __m128i ends = lineEndsAt(data + i);
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(ends));
        const std::uint64_t count = bytesSummed(_mm_and_si128(ends, _mm_set1_epi8(1)));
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
