#include "engine/plain_layout.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#define VEXARO_PLAIN_SSE2 1
#endif

namespace vexaro::engine {

namespace {

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

std::uint64_t load64(const char* p) {
    std::uint64_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// --- Word at a time, for any little-endian machine ---------------------------------------------

// Each 64-bit word of a plain group holds two lines: digit, digit, CR, LF, digit, digit, CR, LF.
constexpr std::uint64_t kDigitLanes = 0x0000FFFF0000FFFFULL;
constexpr std::uint64_t kLineEnds = 0x0A0D00000A0D0000ULL;
constexpr std::uint64_t kZeros = 0x0000303000003030ULL;
constexpr std::uint64_t kOverNine = 0x0000767600007676ULL;  // 9 + 0x76 = 0x7F, 10 + 0x76 = 0x80
constexpr std::uint64_t kHighBits = 0x0000808000008080ULL;

// Zero exactly when the word holds two plain lines. The faults stay bits, so that the three words
// of a group are tested together without a branch between them. A byte that carries into the
// next one when kOverNine is added was already above 9.
std::uint64_t pairFaults(std::uint64_t word) {
    const std::uint64_t lineEndFaults = (word & ~kDigitLanes) ^ kLineEnds;
    const std::uint64_t value = (word & kDigitLanes) ^ kZeros;  // a digit becomes 0 to 9
    return lineEndFaults | ((value | (value + kOverNine)) & kHighBits);
}

std::uint64_t digitsOfPair(std::uint64_t word) {
    return (word & 0xFFFF) | ((word >> 16) & 0xFFFF0000);
}

// A plain group converts to its twelve digits unchanged: "05" reads as 5 and gets its "0" back.
bool groupToLineByWords(const char* group, char* line) {
    const std::uint64_t a = load64(group), b = load64(group + 8), c = load64(group + 16);
    if ((pairFaults(a) | pairFaults(b) | pairFaults(c)) != 0) return false;
    const std::uint64_t first = digitsOfPair(a) | (digitsOfPair(b) << 32);
    const std::uint64_t second = digitsOfPair(c) | (std::uint64_t{0x0A0D} << 32);
    std::memcpy(line, &first, 8);
    std::memcpy(line + 8, &second, 8);
    return true;
}

// Nonzero when some byte of the word is below 14, i.e. a CR, an LF or another control character;
// such lines go the general way. Bits, like pairFaults, so that two words take one test.
std::uint64_t controlBytes(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    return (word - kOnes * 14) & ~word & (kOnes * 0x80);
}

// Two pieces of two characters, each followed by CR LF.
std::uint64_t twoLines(std::uint64_t pieces) {
    return (pieces & 0xFFFF) | (std::uint64_t{0x0A0D} << 16) | ((pieces & 0xFFFF0000) << 16) |
           (std::uint64_t{0x0A0D} << 48);
}

bool lineToGroupByWords(const char* line, char* group) {
    const std::uint64_t first = load64(line);
    const std::uint64_t last = load64(line + 4);  // characters 5 to 12, overlapping the first word
    if ((controlBytes(first) | controlBytes(last)) != 0 || line[12] != '\r' || line[13] != '\n') return false;
    const std::uint64_t words[3] = {twoLines(first), twoLines(first >> 32), twoLines(last >> 32)};
    std::memcpy(group, words, sizeof words);
    return true;
}

#ifdef VEXARO_PLAIN_SSE2

// --- Sixteen bytes at a time -------------------------------------------------------------------

bool groupToLineBySse2(const char* group, char* line) {
    // Every 32-bit lane of a plain group reads digit, digit, CR, LF.
    const __m128i base = _mm_set1_epi32(0x0A0D3030);
    const __m128i limit = _mm_set1_epi32(0x00000909);
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(group));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(group + 8));
    const __m128i da = _mm_sub_epi8(a, base);
    const __m128i db = _mm_sub_epi8(b, base);
    const __m128i fits = _mm_and_si128(_mm_cmpeq_epi8(_mm_min_epu8(da, limit), da),
                                       _mm_cmpeq_epi8(_mm_min_epu8(db, limit), db));
    if (_mm_movemask_epi8(fits) != 0xFFFF) return false;
    // The digit pairs are the even 16-bit lanes: four from a, the last two from b's upper half.
    __m128i pairs = _mm_shufflelo_epi16(a, _MM_SHUFFLE(3, 3, 2, 0));
    pairs = _mm_shufflehi_epi16(pairs, _MM_SHUFFLE(3, 3, 2, 0));
    pairs = _mm_shuffle_epi32(pairs, _MM_SHUFFLE(3, 3, 2, 0));
    const __m128i tail = _mm_srli_si128(_mm_shufflehi_epi16(b, _MM_SHUFFLE(3, 3, 2, 0)), 8);
    const std::uint64_t first = static_cast<std::uint64_t>(_mm_cvtsi128_si64(pairs));
    const std::uint64_t second =
        static_cast<std::uint32_t>(_mm_cvtsi128_si32(tail)) | (std::uint64_t{0x0A0D} << 32);
    std::memcpy(line, &first, 8);
    std::memcpy(line + 8, &second, 8);
    return true;
}

// Reads 16 bytes: the line and two more.
bool lineToGroupBySse2(const char* line, char* group) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line));
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(13)), bytes);
    // Bytes 12 and 13 are the line end; none of the twelve before them is a control byte.
    if ((_mm_movemask_epi8(control) & 0x3FFF) != 0x3000 || line[12] != '\r' || line[13] != '\n') return false;
    const __m128i lineEnds = _mm_set1_epi16(0x0A0D);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(group), _mm_unpacklo_epi16(bytes, lineEnds));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(group + 16), _mm_unpackhi_epi16(bytes, lineEnds));
    return true;
}

#endif

}  // namespace

std::size_t convertPlainKorvalGroupsPortable(const char* in, std::size_t groups, char* out) {
    if constexpr (!kLittleEndian) return 0;
    std::size_t n = 0;
    while (n < groups && groupToLineByWords(in + n * kPlainKorvalGroupBytes, out + n * kPlainLegalLineBytes))
        ++n;
    return n;
}

std::size_t convertPlainLegalLinesPortable(const char* in, std::size_t lines, char* out) {
    if constexpr (!kLittleEndian) return 0;
    std::size_t n = 0;
    while (n < lines && lineToGroupByWords(in + n * kPlainLegalLineBytes, out + n * kPlainKorvalGroupBytes))
        ++n;
    return n;
}

std::size_t convertPlainKorvalGroups(const char* in, std::size_t groups, char* out) {
#ifdef VEXARO_PLAIN_SSE2
    std::size_t n = 0;
    while (n < groups && groupToLineBySse2(in + n * kPlainKorvalGroupBytes, out + n * kPlainLegalLineBytes))
        ++n;
    return n;
#else
    return convertPlainKorvalGroupsPortable(in, groups, out);
#endif
}

std::size_t convertPlainLegalLines(const char* in, std::size_t lines, std::size_t available, char* out) {
#ifdef VEXARO_PLAIN_SSE2
    // The sixteen-byte load reads two bytes beyond the line: the last line goes the portable way.
    const std::size_t wide = available >= 2 ? std::min(lines, (available - 2) / kPlainLegalLineBytes) : 0;
    std::size_t n = 0;
    while (n < wide && lineToGroupBySse2(in + n * kPlainLegalLineBytes, out + n * kPlainKorvalGroupBytes))
        ++n;
    if (n < wide) return n;
    return n + convertPlainLegalLinesPortable(in + n * kPlainLegalLineBytes, lines - n,
                                              out + n * kPlainKorvalGroupBytes);
#else
    (void)available;
    return convertPlainLegalLinesPortable(in, lines, out);
#endif
}

}  // namespace vexaro::engine
