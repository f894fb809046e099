#include "engine/first_line_and_count.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/texts.h"
#include "runtime/failure.h"

namespace vexaro::engine {

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

FirstLine peekFirstLine(runtime::InputFile& input) {
    if (input.atEnd()) throw runtime::Failure(texts::emptyFile(input.fileName()));
    const std::string_view start = input.peek(kFirstLineKept + 1).substr(0, kFirstLineKept + 1);
    const std::size_t end = std::min(start.find('\r'), start.find('\n'));
    const std::size_t length = end == std::string_view::npos ? start.size() : end;
    return {std::string(start.substr(0, std::min(length, kFirstLineKept))), length};
}

// A line holds characters exactly when its line end follows a byte that is not itself a line
// end; so the count is the number of places where a line-end byte follows any other byte.
std::uint64_t countLineEnds(const char* data, std::size_t size, bool& afterLineEnd) {
    std::uint64_t count = 0;
    std::size_t i = 0;
    std::uint64_t carry = afterLineEnd ? 1 : 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 64 <= size; i += 64) {
        std::uint64_t ends = 0;
        for (int part = 0; part < 4; ++part) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16 * part));
            const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf));
            ends |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(hits)) & 0xFFFF)
                    << (16 * part);
        }
        const std::uint64_t previous = (ends << 1) | carry;
        count += static_cast<std::uint64_t>(__builtin_popcountll(ends & ~previous));
        carry = ends >> 63;
    }
#endif
    bool previousEnd = carry != 0;
    for (; i < size; ++i) {
        const bool end = isLineEnd(data[i]);
        count += end && !previousEnd;
        previousEnd = end;
    }
    afterLineEnd = previousEnd;
    return count;
}

std::uint64_t countNonEmptyLines(runtime::InputFile& input) {
    std::uint64_t count = 0;
    bool afterLineEnd = true;
    for (;;) {
        const std::string_view block = input.peek();
        if (block.empty()) break;
        count += countLineEnds(block.data(), block.size(), afterLineEnd);
        input.consume(block.size());
    }
    // A last line without a line end counts when it holds characters.
    if (!afterLineEnd) ++count;
    return count;
}

}  // namespace vexaro::engine
