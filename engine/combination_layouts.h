// The well-formed combinations of each format as the readers of draw and stats take them in bulk:
// a LEGAL line of 12 digits and CR LF, a KORVAL group of six lines of 2 digits and CR LF each; and
// whether the next one shares the first five numbers of the one a run began with, tested in one or
// two comparisons of sixteen bytes that check its layout too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/combination_run.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include "engine/check/block_scan.h"
#endif

namespace vexaro::engine::detail {

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The bytes of a block from a given place, for tests that read `wide` bytes at once.
class Room {
  public:
    Room(const char* data, std::size_t size, std::size_t wide)
        : end_(data + size), wideEnd_(data + (size >= wide ? size - wide + 1 : 0)) {}
    // At least `wide` bytes from p.
    bool wide(const char* p) const { return p < wideEnd_; }
    std::size_t left(const char* p) const { return static_cast<std::size_t>(end_ - p); }

  private:
    const char* end_;
    const char* wideEnd_;
};

#if defined(__SSE2__)
// Sixteen bytes of a given pattern: each byte within its lowest value and that plus its range.
struct BytePattern {
    __m128i lowest;
    __m128i range;
    __m128i offsets(const char* p) const {
        return _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), lowest);
    }
    bool within(__m128i offsets) const {
        return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(offsets, range), offsets)) == 0xFFFF;
    }
    bool matches(const char* p) const { return within(offsets(p)); }
};
// The first sixteen bytes at p, their first `kept` bytes as they are and the others as the pattern
// of the layout that follows them.
inline BytePattern patternAfter(__m128i bytes, __m128i keptBytes, __m128i tailLowest, __m128i tailRange) {
    return {_mm_or_si128(_mm_and_si128(bytes, keptBytes), tailLowest), tailRange};
}
inline BytePattern patternAfter(const char* p, __m128i keptBytes, __m128i tailLowest, __m128i tailRange) {
    return patternAfter(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), keptBytes, tailLowest,
                        tailRange);
}
// Sixteen bytes from p, of which only the first `size` need be there: near the end of the data the
// others read as zero instead of past it.
inline __m128i sixteenWithin(const char* p, const Room& room, std::size_t size) {
    if (room.wide(p)) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    alignas(16) char bytes[16] = {};
    std::memcpy(bytes, p, size < sizeof bytes ? size : sizeof bytes);
    return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
}
// Sixteen bytes at p read as eight pairs of digits: the number of each pair in its 16-bit lane.
inline __m128i pairNumbers(const char* p) {
    return check::bulk::numbersOf(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}
inline std::uint64_t lowWord(__m128i bytes) {
    std::uint64_t word;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&word), bytes);
    return word;
}
#endif

inline constexpr std::uint64_t kFiveBytes = 0xFF'FFFF'FFFF;

// The well-formed units that begin with the first five numbers of the unit at p, compared byte by
// byte: without SSE2, and where sixteen bytes cannot be read.
template <typename Layout>
class BytewiseSameFive {
  public:
    BytewiseSameFive(const char* p, const Room&) : first_(p) {}
    bool operator()(const char* p, const Room& room, unsigned& lastPair) const {
        if (!Layout::wellFormed(p, room) || std::memcmp(p, first_, Layout::kLastAt) != 0) return false;
        lastPair = digitPair(p + Layout::kLastAt);
        return true;
    }

  private:
    const char* first_;
};

// A LEGAL line: 12 digits and CR LF, 14 bytes; the first five numbers are its first ten bytes.
struct LegalLines {
    static constexpr std::size_t kSize = 14;
    static constexpr std::size_t kNumberStride = 2;
    static constexpr std::size_t kLastAt = 10;
    static constexpr std::uint32_t kLines = 1;
    static constexpr std::size_t kRead = 16;
    static constexpr std::size_t kFourBytes = 8;  // the first four numbers

    static bool wellFormedAlone(const char* p) {
        for (int i = 0; i < 12; ++i) {
            if (!isDigit(p[i])) return false;
        }
        return p[12] == '\r' && p[13] == '\n';
    }

    // The first five numbers of the well-formed line at p, a byte each from the lowest.
    static std::uint64_t fiveNumbers(const char* p, [[maybe_unused]] const Room& room) {
#if defined(__SSE2__)
        if (room.wide(p)) {
            const __m128i numbers = pairNumbers(p);
            return lowWord(_mm_packus_epi16(numbers, numbers)) & kFiveBytes;
        }
#endif
        return packedNumbers(p, kNumberStride, kPrefixSize);
    }

#if defined(__SSE2__)
    // Sixteen bytes are read: the two after the line may be anything.
    static bool wellFormed(const char* p, const Room& room) {
        if (!room.wide(p)) return room.left(p) >= kSize && wellFormedAlone(p);
        const BytePattern line = {
            _mm_setr_epi8('0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '\r', '\n', 0, 0),
            _mm_setr_epi8(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0, -1, -1)};
        return line.matches(p);
    }

    // The well-formed lines that begin with the first ten bytes of the well-formed line at p: each
    // byte of a line xor the one it should be, plus the limit that only a byte out of place passes
    // (the check's first pass tests its blocks so, block_scan.h), for one test of the high bits.
    class SameFive {
      public:
        SameFive(const char* p, const Room& room)
            : first_(p),
              expected_(_mm_or_si128(
                  _mm_and_si128(sixteenWithin(p, room, kSize),
                                _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0)),
                  _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '0', '0', '\r', '\n', 0, 0))) {}
        // True when the line at p is one of them; lastPair then holds the digits of its sixth number
        // (digitPair), taken from the comparison's own bytes.
        bool operator()(const char* p, const Room& room, unsigned& lastPair) const {
            if (room.wide(p)) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                lastPair =
                    static_cast<unsigned>(_mm_extract_epi16(_mm_xor_si128(bytes, expected_), kLastAt / 2));
                constexpr char kSame = check::bulk::kEndLimit;
                constexpr char kDigit = check::bulk::kOnesLimit;
                const __m128i limits = _mm_setr_epi8(kSame, kSame, kSame, kSame, kSame, kSame, kSame, kSame,
                                                     kSame, kSame, kDigit, kDigit, kSame, kSame, 0, 0);
                // The two bytes after the line may be anything.
                return (_mm_movemask_epi8(check::bulk::misfitting(bytes, expected_, limits)) & 0x3FFF) == 0;
            }
            return BytewiseSameFive<LegalLines>(first_, room)(p, room, lastPair);
        }

      private:
        const char* first_;
        __m128i expected_;
    };
#else
    static bool wellFormed(const char* p, const Room& room) {
        return room.left(p) >= kSize && wellFormedAlone(p);
    }

    using SameFive = BytewiseSameFive<LegalLines>;
#endif
};

// A KORVAL group: six lines of 2 digits and CR LF, 24 bytes; the first five numbers are its first
// twenty bytes.
struct KorvalGroups {
    static constexpr std::size_t kSize = 24;
    static constexpr std::size_t kNumberStride = 4;
    static constexpr std::size_t kLastAt = 20;
    static constexpr std::uint32_t kLines = 6;
    static constexpr std::size_t kRead = kSize;
    static constexpr std::size_t kFourBytes = 16;  // the first four lines

    // The first five numbers of the well-formed group at p, a byte each from the lowest.
    static std::uint64_t fiveNumbers(const char* p, const Room&) {
#if defined(__SSE2__)
        // The first four lines' numbers are every other 16-bit lane.
        const __m128i numbers = _mm_and_si128(pairNumbers(p), _mm_set1_epi32(0xFFFF));
        const __m128i words = _mm_packs_epi32(numbers, numbers);
        return (lowWord(_mm_packus_epi16(words, words)) & 0xFFFF'FFFF) |
               std::uint64_t{twoDigits(p + 4 * kNumberStride)} << 32;
#else
        return packedNumbers(p, kNumberStride, kPrefixSize);
#endif
    }

#if defined(__SSE2__)
    // Four lines of two digits and CR LF.
    static bool fourLinesAt(const char* p) {
        const BytePattern lines = {_mm_setr_epi8('0', '0', '\r', '\n', '0', '0', '\r', '\n', '0', '0', '\r',
                                                 '\n', '0', '0', '\r', '\n'),
                                   _mm_setr_epi8(9, 9, 0, 0, 9, 9, 0, 0, 9, 9, 0, 0, 9, 9, 0, 0)};
        return lines.matches(p);
    }
    static bool wellFormed(const char* p, const Room& room) {
        return room.wide(p) && fourLinesAt(p) && fourLinesAt(p + 8);
    }

    // The well-formed groups that begin with the first five lines of the well-formed group at p: the
    // first sixteen bytes compared whole, the last sixteen with the sixth line's layout.
    class SameFive {
      public:
        // A well-formed group at p: its 24 bytes are all there.
        SameFive(const char* p, const Room&)
            : head_(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
              rest_(patternAfter(p + 8,
                                 _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0),
                                 _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '0', '0', '\r', '\n'),
                                 _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 0, 0))) {}
        bool operator()(const char* p, const Room& room, unsigned& lastPair) const {
            if (!room.wide(p)) return false;
            const __m128i offsets = rest_.offsets(p + 8);
            lastPair = static_cast<unsigned>(_mm_extract_epi16(offsets, (kLastAt - 8) / 2));
            return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                                    head_)) == 0xFFFF &&
                   rest_.within(offsets);
        }

      private:
        __m128i head_;
        BytePattern rest_;
    };
#else
    static bool wellFormed(const char* p, const Room& room) {
        if (!room.wide(p)) return false;
        for (std::size_t k = 0; k < 6; ++k) {
            const char* q = p + 4 * k;
            if (!isDigit(q[0]) || !isDigit(q[1]) || q[2] != '\r' || q[3] != '\n') return false;
        }
        return true;
    }

    using SameFive = BytewiseSameFive<KorvalGroups>;
#endif
};

}  // namespace vexaro::engine::detail
