#include "engine/short_line_layout.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#define VEXARO_SHORT_SSE2 1
#endif

namespace vexaro::engine {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// CR, LF and the other bytes below 14 send a line the general way, as in the CR LF layout.
bool isControl(char c) {
    return static_cast<unsigned char>(c) < 14;
}

// A one-byte line end is what it seems only when the byte after it does not make it CR LF.
bool endsAlone(const char* after, char lineEnd) {
    return lineEnd != '\r' || *after != '\n';
}

bool shortGroupIsPlain(const char* group, char lineEnd) {
    for (std::size_t k = 0; k < 6; ++k) {
        const char* line = group + 3 * k;
        if (!isDigit(line[0]) || !isDigit(line[1]) || line[2] != lineEnd) return false;
    }
    return endsAlone(group + kShortKorvalGroupBytes, lineEnd);
}

bool shortLineIsPlain(const char* line, char lineEnd) {
    for (std::size_t i = 0; i < 12; ++i) {
        if (isControl(line[i])) return false;
    }
    return line[12] == lineEnd && endsAlone(line + kShortLegalLineBytes, lineEnd);
}

void groupToLine(const char* group, char* line) {
    for (std::size_t k = 0; k < 6; ++k) std::memcpy(line + 2 * k, group + 3 * k, 2);
    line[12] = '\r';
    line[13] = '\n';
}

void lineToGroup(const char* line, char* group) {
    for (std::size_t k = 0; k < 6; ++k) {
        std::memcpy(group + 4 * k, line + 2 * k, 2);
        group[4 * k + 2] = '\r';
        group[4 * k + 3] = '\n';
    }
}

// How many whole units of `size` bytes fit in `available` with `extra` bytes readable after them.
std::size_t unitsWithin(std::size_t available, std::size_t size, std::size_t extra, std::size_t count) {
    if (available < size + extra) return 0;
    const std::size_t fit = (available - extra) / size;
    return fit < count ? fit : count;
}

#ifdef VEXARO_SHORT_SSE2

__m128i load(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Each byte minus its lowest allowed value must not exceed its range: 9 for a digit, 0 for the
// line end. The line ends fall where i % 3 == phase among the 16 bytes (2 or 0).
struct GroupPattern {
    __m128i lowest;
    __m128i range;

    GroupPattern(char lineEnd, int phase) {
        alignas(16) char low[16];
        alignas(16) char high[16];
        for (int i = 0; i < 16; ++i) {
            const bool end = i % 3 == phase;
            low[i] = end ? lineEnd : '0';
            high[i] = end ? 0 : 9;
        }
        lowest = _mm_load_si128(reinterpret_cast<const __m128i*>(low));
        range = _mm_load_si128(reinterpret_cast<const __m128i*>(high));
    }

    bool fits(__m128i bytes) const {
        const __m128i offsets = _mm_sub_epi8(bytes, lowest);
        return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(offsets, range), offsets)) == 0xFFFF;
    }
};

// Two digits, a line end, two digits, a line end, two digits: the three pairs side by side.
std::uint64_t pairsOf(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return (word & 0xFFFF) | ((word >> 8) & 0xFFFF0000) | ((word >> 16) & 0xFFFF00000000);
}

template <char kLineEnd>
std::size_t korvalGroupsBySse2(const char* in, std::size_t count, char* out) {
    const GroupPattern head(kLineEnd, 2);  // bytes 0 to 15 of a group
    const GroupPattern tail(kLineEnd, 0);  // bytes 2 to 17
    std::size_t n = 0;
    for (; n < count; ++n) {
        const char* group = in + n * kShortKorvalGroupBytes;
        if (!head.fits(load(group)) || !tail.fits(load(group + 2)) ||
            !endsAlone(group + kShortKorvalGroupBytes, kLineEnd))
            break;
        char* line = out + n * kPlainLegalLineBytes;
        const std::uint64_t first = pairsOf(group);
        const std::uint64_t second = pairsOf(group + 9) | (std::uint64_t{0x0A0D} << 48);
        std::memcpy(line, &first, 8);
        std::memcpy(line + 6, &second, 8);
    }
    return n;
}

// Reads 16 bytes: the line and three more.
template <char kLineEnd>
std::size_t legalLinesBySse2(const char* in, std::size_t count, char* out) {
    const __m128i lineEnds = _mm_set1_epi16(0x0A0D);
    std::size_t n = 0;
    for (; n < count; ++n) {
        const char* line = in + n * kShortLegalLineBytes;
        const __m128i bytes = load(line);
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(13)), bytes);
        if ((_mm_movemask_epi8(control) & 0x1FFF) != 0x1000 || line[12] != kLineEnd ||
            !endsAlone(line + kShortLegalLineBytes, kLineEnd))
            break;
        char* group = out + n * kPlainKorvalGroupBytes;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(group), _mm_unpacklo_epi16(bytes, lineEnds));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(group + 16), _mm_unpackhi_epi16(bytes, lineEnds));
    }
    return n;
}

#endif

}  // namespace

std::size_t convertShortKorvalGroupsPortable(const char* in, std::size_t count, std::size_t available,
                                             char lineEnd, char* out) {
    count = unitsWithin(available, kShortKorvalGroupBytes, 1, count);
    std::size_t n = 0;
    for (; n < count && shortGroupIsPlain(in + n * kShortKorvalGroupBytes, lineEnd); ++n)
        groupToLine(in + n * kShortKorvalGroupBytes, out + n * kPlainLegalLineBytes);
    return n;
}

std::size_t convertShortLegalLinesPortable(const char* in, std::size_t count, std::size_t available,
                                           char lineEnd, char* out) {
    count = unitsWithin(available, kShortLegalLineBytes, 1, count);
    std::size_t n = 0;
    for (; n < count && shortLineIsPlain(in + n * kShortLegalLineBytes, lineEnd); ++n)
        lineToGroup(in + n * kShortLegalLineBytes, out + n * kPlainKorvalGroupBytes);
    return n;
}

std::size_t convertShortKorvalGroups(const char* in, std::size_t count, std::size_t available, char lineEnd,
                                     char* out) {
#ifdef VEXARO_SHORT_SSE2
    // The byte after each group is read, and the loads stay inside the group.
    count = unitsWithin(available, kShortKorvalGroupBytes, 1, count);
    if (lineEnd == '\n') return korvalGroupsBySse2<'\n'>(in, count, out);
    if (lineEnd == '\r') return korvalGroupsBySse2<'\r'>(in, count, out);
#endif
    return convertShortKorvalGroupsPortable(in, count, available, lineEnd, out);
}

std::size_t convertShortLegalLines(const char* in, std::size_t count, std::size_t available, char lineEnd,
                                   char* out) {
#ifdef VEXARO_SHORT_SSE2
    // The sixteen-byte load reads three bytes beyond the line: the last line goes the portable way.
    const std::size_t wide = unitsWithin(available, kShortLegalLineBytes, 3, count);
    std::size_t n = 0;
    if (lineEnd == '\n') n = legalLinesBySse2<'\n'>(in, wide, out);
    if (lineEnd == '\r') n = legalLinesBySse2<'\r'>(in, wide, out);
    if (n < wide) return n;
    return n + convertShortLegalLinesPortable(in + n * kShortLegalLineBytes, count - n,
                                              available - n * kShortLegalLineBytes, lineEnd,
                                              out + n * kPlainKorvalGroupBytes);
#else
    return convertShortLegalLinesPortable(in, count, available, lineEnd, out);
#endif
}

}  // namespace vexaro::engine
