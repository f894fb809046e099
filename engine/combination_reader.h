// Every combination of a file, read once in large blocks, for the draw check and the statistics.
// The format is taken as the verification takes it (first line longer than 3 characters: LEGAL).
// A combination is valid when its lines have the layout of its format (LEGAL: 12 digits; KORVAL:
// six lines of 1 or 2 digits) and it holds six different numbers of 1 to 49; any other is counted
// as invalid and passed over, so that a faulty file still gives figures for what it does hold.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/check/line_scanner.h"
#include "engine/format/combination_format.h"
#include "engine/format/first_line.h"
#include "engine/format/recognition.h"
#include "runtime/input_file.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexaro::engine {

inline constexpr int kCombinationSize = 6;
inline constexpr int kHighestNumber = 49;

// A combination as the readers give it: its numbers in file order, and bit n set for each n.
struct Combination {
    std::uint8_t numbers[kCombinationSize];
    std::uint64_t mask;
    // The first five numbers are those of the combination given just before; false when unknown.
    bool samePrefix = false;
};

struct ReadTally {
    std::uint64_t valid = 0;
    std::uint64_t invalid = 0;
    std::uint64_t firstInvalidLine = 0;  // 0 when every combination is valid
};

struct ReadFacts {
    std::string fileName;  // as the input names it: "(entrada estándar)" for "-"
    CombinationFormat format = CombinationFormat::Legal;
    ReadTally tally;
};

namespace detail {

inline std::uint8_t twoDigits(const char* p) {
    return static_cast<std::uint8_t>((p[0] - '0') * 10 + (p[1] - '0'));
}

// Bit n for each number; 0 when a number is outside 1..49 or two are equal. No bit count: not
// every processor has an instruction for it.
inline std::uint64_t maskOf(const std::uint8_t* numbers, int count = kCombinationSize) {
    std::uint64_t mask = 0;
    bool valid = true;
    for (int k = 0; k < count; ++k) {
        const std::uint64_t bit = std::uint64_t{1} << (numbers[k] & 63);
        valid &= static_cast<unsigned>(numbers[k] - 1) < kHighestNumber && (mask & bit) == 0;
        mask |= bit;
    }
    return valid ? mask : 0;
}

#if defined(__SSE2__)
// True when the 16 bytes start with 12 digits and CR LF; the two bytes after may be anything.
inline bool legalLineAt(const char* p) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i lowest =
        _mm_setr_epi8('0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '\r', '\n', 0, 0);
    const __m128i range = _mm_setr_epi8(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0, -1, -1);
    const __m128i offsets = _mm_sub_epi8(bytes, lowest);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(offsets, range), offsets)) == 0xFFFF;
}
// Sixteen bytes of a given pattern: each byte within its lowest value and that plus its range.
struct RunPattern {
    __m128i lowest;
    __m128i range;
    bool matches(const char* p) const {
        const __m128i offsets = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), lowest);
        return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(offsets, range), offsets)) == 0xFFFF;
    }
};
// The LEGAL lines that begin with the first ten bytes of the line at p, a well-formed one.
inline RunPattern legalRunPattern(const char* p) {
    const __m128i first =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                      _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0));
    const __m128i tail = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '0', '0', '\r', '\n', 0, 0);
    return {_mm_or_si128(first, tail), _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 0, 0, -1, -1)};
}
// The last sixteen bytes of the KORVAL groups that begin with the first five lines of the group whose
// byte 8 is at p, a well-formed one.
inline RunPattern korvalRunPattern(const char* p) {
    const __m128i first =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                      _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0));
    const __m128i tail = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '0', '0', '\r', '\n');
    return {_mm_or_si128(first, tail), _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 0, 0)};
}
// True when the 16 bytes are four KORVAL lines of two digits and CR LF.
inline bool korvalLinesAt(const char* p) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i lowest =
        _mm_setr_epi8('0', '0', '\r', '\n', '0', '0', '\r', '\n', '0', '0', '\r', '\n', '0', '0', '\r', '\n');
    const __m128i range = _mm_setr_epi8(9, 9, 0, 0, 9, 9, 0, 0, 9, 9, 0, 0, 9, 9, 0, 0);
    const __m128i offsets = _mm_sub_epi8(bytes, lowest);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(offsets, range), offsets)) == 0xFFFF;
}
#endif

// Gives each combination to the visitor: visitor(combination, line) for a valid one, where line is
// its first line. The visitor is copied in and out around each run of well-formed lines, so it
// holds its state by value and anything it adds up through a pointer. Files written in order repeat the first
// five numbers from line to line: then only the sixth is read again.
template <typename Visitor>
class CombinationRules final : public check::LineRules {
  public:
    static constexpr std::size_t kLegalLine = 14;
    static constexpr std::size_t kKorvalGroup = 24;

    CombinationRules(CombinationFormat format, Visitor& visitor, ReadTally& tally)
        : legal_(format == CombinationFormat::Legal), visitor_(visitor), tally_(tally) {}

    std::size_t wellFormedSize() const override {
        return legal_ ? kLegalLine : kKorvalGroup / kCombinationSize;
    }

    std::size_t takeWellFormed(const char* data, std::size_t size, std::uint64_t firstLine) override {
        return legal_ ? takeLegal(data, size, firstLine) : takeKorval(data, size, firstLine);
    }

    // Lines ended by LF or CR alone go the general way, one at a time.
    std::size_t takeShortEnded(const char*, std::size_t, std::uint64_t, char) override { return 0; }

    void takeLine(const check::LineInfo& line) override {
        if (legal_) {
            if (line.length == 12 && line.firstNonDigitColumn == 0) {
                Combination combination;
                for (int k = 0; k < kCombinationSize; ++k)
                    combination.numbers[k] = twoDigits(line.head + 2 * static_cast<std::ptrdiff_t>(k));
                take(combination, line.number);
            } else {
                invalid(line.number);
            }
            return;
        }
        if (groupLines_ == 0) {
            groupLine_ = line.number;
            groupWellFormed_ = true;
        }
        const bool number = (line.length == 1 || line.length == 2) && line.firstNonDigitColumn == 0;
        groupWellFormed_ &= number;
        group_.numbers[groupLines_] = !number            ? 0
                                      : line.length == 1 ? static_cast<std::uint8_t>(line.head[0] - '0')
                                                         : twoDigits(line.head);
        if (++groupLines_ == kCombinationSize) endGroup();
    }

    // The mark, the line ends and UTF-16 text are the check's to judge; the combinations read are
    // the same whatever they are.
    void fileFinding(const check::Finding&) override {}

    void finish() override {
        if (groupLines_ > 0) {  // a last combination of fewer than six numbers
            groupLines_ = 0;
            invalid(groupLine_);
        }
    }

  private:
    void take(Combination& combination, std::uint64_t line) { take(visitor_, combination, line); }

    void take(Visitor& visitor, Combination& combination, std::uint64_t line) {
        combination.mask = maskOf(combination.numbers);
        combination.samePrefix = false;
        if (combination.mask == 0) return invalid(line);
        ++tally_.valid;
        visitor(combination, line);
    }

    void invalid(std::uint64_t line) {
        if (tally_.invalid++ == 0) tally_.firstInvalidLine = line;
    }

    void endGroup() {
        groupLines_ = 0;
        if (groupWellFormed_)
            take(group_, groupLine_);
        else
            invalid(groupLine_);
    }

    std::size_t takeLegal(const char* data, std::size_t size, std::uint64_t firstLine) {
        // A copy for the loop, whose address never escapes: its counters stay in registers, where
        // the visitor's own would be stored and loaded again for every combination.
        Visitor visitor = visitor_;
        const char* p = data;
        std::uint64_t line = firstLine;
        Combination combination;
#if defined(__SSE2__)
        std::uint64_t valid = 0;  // counted here, in a register, and added once
        // A run of lines that share their first five numbers: the first line read whole, and each
        // next one matched against it in one comparison of sixteen bytes, which checks its layout
        // and its first ten bytes at once, leaving only the sixth number to read.
        while (size - static_cast<std::size_t>(p - data) >= 16 && legalLineAt(p)) {
            for (int k = 0; k < kCombinationSize - 1; ++k)
                combination.numbers[k] = twoDigits(p + 2 * static_cast<std::ptrdiff_t>(k));
            const std::uint64_t prefixMask = maskOf(combination.numbers, kCombinationSize - 1);
            const RunPattern pattern = legalRunPattern(p);
            combination.samePrefix = false;  // until the visitor has been given these five
            do {
                if (takeSixth(visitor, combination, prefixMask, twoDigits(p + 10), line)) {
                    ++valid;
                    combination.samePrefix = true;
                }
                p += kLegalLine;
                ++line;
            } while (size - static_cast<std::size_t>(p - data) >= 16 && pattern.matches(p));
        }
        tally_.valid += valid;
#endif
        // The last lines of the block, and every line where SSE2 is missing.
        for (; size - static_cast<std::size_t>(p - data) >= kLegalLine && wellFormedLegal(p);
             p += kLegalLine, ++line) {
            for (int k = 0; k < kCombinationSize; ++k)
                combination.numbers[k] = twoDigits(p + 2 * static_cast<std::ptrdiff_t>(k));
            take(visitor, combination, line);
        }
        visitor_ = visitor;
        return static_cast<std::size_t>(p - data);
    }

    // The sixth number after the five kept (prefixMask, 0 when they are not six different numbers
    // of 1 to 49 with it): the combination given to the visitor, or its line counted invalid.
    bool takeSixth(Visitor& visitor, Combination& combination, std::uint64_t prefixMask, std::uint8_t last,
                   std::uint64_t line) {
        const std::uint64_t bit = std::uint64_t{1} << (last & 63);
        if (prefixMask == 0 || static_cast<unsigned>(last - 1) >= kHighestNumber || (prefixMask & bit) != 0) {
            invalid(line);
            return false;
        }
        combination.numbers[kCombinationSize - 1] = last;
        combination.mask = prefixMask | bit;
        visitor(combination, line);
        return true;
    }

    std::size_t takeKorval(const char* data, std::size_t size, std::uint64_t firstLine) {
        if (groupLines_ != 0) return 0;
        Visitor visitor = visitor_;  // as in takeLegal
        const char* p = data;
        std::uint64_t line = firstLine;
        Combination combination;
        std::uint64_t valid = 0;
#if defined(__SSE2__)
        // Runs of groups that share their first five lines, as LEGAL lines are taken in takeLegal:
        // the first sixteen bytes compared whole, the next eight with the sixth line's layout.
        while (size - static_cast<std::size_t>(p - data) >= kKorvalGroup && wellFormedKorval(p)) {
            for (int k = 0; k < kCombinationSize - 1; ++k)
                combination.numbers[k] = twoDigits(p + 4 * static_cast<std::ptrdiff_t>(k));
            const std::uint64_t prefixMask = maskOf(combination.numbers, kCombinationSize - 1);
            const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const RunPattern rest = korvalRunPattern(p + 8);
            combination.samePrefix = false;  // until the visitor has been given these five
            do {
                if (takeSixth(visitor, combination, prefixMask, twoDigits(p + 20), line)) {
                    ++valid;
                    combination.samePrefix = true;
                }
                p += kKorvalGroup;
                line += kCombinationSize;
            } while (size - static_cast<std::size_t>(p - data) >= kKorvalGroup &&
                     _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                                      head)) == 0xFFFF &&
                     rest.matches(p + 8));
        }
#endif
        // The first five lines of the group before (20 bytes), while they stay the same: two words
        // and a half, each read whole (a word assembled from two stores would wait for both).
        std::uint64_t prefixWords[2] = {~std::uint64_t{0}, 0};
        std::uint32_t prefixTail = 0;
        std::uint64_t prefixMask = 0;
        for (; size - static_cast<std::size_t>(p - data) >= kKorvalGroup && wellFormedKorval(p);
             p += kKorvalGroup, line += kCombinationSize) {
            std::uint64_t words[2] = {};
            std::uint32_t tail = 0;
            std::memcpy(words, p, 8);
            std::memcpy(words + 1, p + 8, 8);
            std::memcpy(&tail, p + 16, 4);
            combination.samePrefix =
                words[0] == prefixWords[0] && words[1] == prefixWords[1] && tail == prefixTail;
            if (!combination.samePrefix) {
                prefixWords[0] = words[0];
                prefixWords[1] = words[1];
                prefixTail = tail;
                for (int k = 0; k < kCombinationSize - 1; ++k)
                    combination.numbers[k] = twoDigits(p + 4 * static_cast<std::ptrdiff_t>(k));
                prefixMask = maskOf(combination.numbers, kCombinationSize - 1);
            }
            if (takeSixth(visitor, combination, prefixMask, twoDigits(p + 20), line))
                ++valid;
            else  // the next valid one follows an invalid one: its first five were not given before
                prefixWords[0] = ~std::uint64_t{0};
        }
        tally_.valid += valid;
        visitor_ = visitor;
        return static_cast<std::size_t>(p - data);
    }

    static bool isDigit(char c) {
        return c >= '0' && c <= '9';
    }

    static bool wellFormedLegal(const char* p) {
        for (int i = 0; i < 12; ++i) {
            if (!isDigit(p[i])) return false;
        }
        return p[12] == '\r' && p[13] == '\n';
    }

    static bool wellFormedKorval(const char* p) {
#if defined(__SSE2__)
        return korvalLinesAt(p) && korvalLinesAt(p + 8);
#else
        for (int k = 0; k < kCombinationSize; ++k) {
            const char* q = p + 4 * k;
            if (!isDigit(q[0]) || !isDigit(q[1]) || q[2] != '\r' || q[3] != '\n') return false;
        }
        return true;
#endif
    }

    const bool legal_;
    Visitor& visitor_;
    ReadTally& tally_;
    Combination group_{};
    int groupLines_ = 0;
    std::uint64_t groupLine_ = 0;
    bool groupWellFormed_ = true;
};

}  // namespace detail

// Opens the file (a name "-" or a pipe is standard input, read once as it comes), takes its format
// from its first line and gives every valid combination to visitor(const Combination&, line).
// Throws runtime::Failure when the file cannot be opened or read, or holds no line.
template <typename Visitor>
ReadFacts readCombinations(const std::string& fileName, Visitor& visitor) {
    runtime::InputFile input(fileName, runtime::InputFile::Accept::StandardInputToo);
    ReadFacts facts;
    facts.fileName = input.fileName();
    facts.format = formatOfFirstLine(peekFirstLine(input));
    detail::CombinationRules<Visitor> rules(facts.format, visitor, facts.tally);
    check::LineEndTally lines;
    const bool stop = false;
    check::scanLines(input, rules, lines, stop);
    return facts;
}

// "03 11 19 27 38 45": the numbers in file order, two digits each.
std::string combinationText(const Combination& combination);

}  // namespace vexaro::engine
