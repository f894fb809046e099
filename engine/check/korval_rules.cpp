#include "engine/check/korval_rules.h"

#include <algorithm>

#include "engine/check/simd_numbers.h"

namespace vexaro::check {

namespace {

constexpr std::size_t kCombinationBytes = 6 * (KorvalRules::kDigits + 2);

std::uint8_t readNumber(const char* digits) {
    return static_cast<std::uint8_t>((digits[0] - '0') * 10 + (digits[1] - '0'));
}

#if defined(__SSE2__)
__m128i load(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// True when the lines that the mask asks for (4 bits a line) of 16 bytes of lines "dd" CR LF are
// that. Each byte minus its lowest allowed value must not exceed its range: 9 for the digits, 0
// for CR and LF.
bool wellFormedLines(__m128i bytes, int required) {
    const __m128i lowest =
        _mm_setr_epi8('0', '0', '\r', '\n', '0', '0', '\r', '\n', '0', '0', '\r', '\n', '0', '0', '\r', '\n');
    const __m128i range = _mm_setr_epi8(9, 9, 0, 0, 9, 9, 0, 0, 9, 9, 0, 0, 9, 9, 0, 0);
    const __m128i offsets = _mm_sub_epi8(bytes, lowest);
    const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(offsets, range), offsets));
    return (mask & required) == required;
}

// The numbers of four such lines, in the low 16 bits of each 32-bit lane.
__m128i numbersOfLines(__m128i bytes) {
    return _mm_and_si128(simd::pairsToNumbers(_mm_sub_epi8(bytes, _mm_set1_epi8('0'))),
                         _mm_set1_epi32(0xFFFF));
}
#else
bool isWellFormedCombination(const char* p) {
    for (std::size_t line = 0; line < 6; ++line) {
        const char* q = p + 4 * line;
        if (q[0] < '0' || q[0] > '9' || q[1] < '0' || q[1] > '9' || q[2] != '\r' || q[3] != '\n')
            return false;
    }
    return true;
}
#endif

}  // namespace

KorvalRules::KorvalRules(CombinationCheck& check, CombinationTally& tally, FindingSink& sink)
    : check_(check), tally_(tally), sink_(sink) {
    waiting_.reserve(std::size_t{2} * kNumbersPerCombination);
}

#if defined(__SSE2__)
namespace {

// True when the 24 bytes at p are six lines "dd" CR LF: lines 1 to 4 in first, 5 and 6 at the
// start of second (lines 7 and 8 belong to the next combination).
bool wellFormedCombination(const char* p, __m128i& first, __m128i& second) {
    first = load(p);
    second = load(p + 16);
    return wellFormedLines(first, 0xFFFF) && wellFormedLines(second, 0x00FF);
}

__m128i numbersOf(__m128i first, __m128i second) {
    return _mm_packs_epi32(numbersOfLines(first), numbersOfLines(second));
}

}  // namespace

// As for LEGAL lines: plain combinations need only the repeat check, on the spot in the first
// pass, in batches in the second; one with the same first five numbers as the plain one before it
// and a higher last one takes its rank from it. Its faults, if any, are on its own lines in order:
// they need not wait.
std::size_t KorvalRules::takeFirstPass(const char* data, std::size_t size, std::uint64_t firstLine) {
    SeenCursor seen(check_.seenWordsInFirstPass());
    std::uint64_t general = 0;  // combinations that went the general way
    const char* p = data;
    const char* const end = data + size;
    __m128i previousFirst = _mm_setzero_si128();  // matches no digits
    __m128i previousSecond = _mm_setzero_si128();
    std::uint32_t previousRank = 0;
    int previousLast = 0;
    __m128i first;
    __m128i second;
    // 32 bytes are loaded for each combination of 24.
    for (; end - p >= 32 && wellFormedCombination(p, first, second); p += kCombinationBytes) {
        const int last = (p[20] - '0') * 10 + (p[21] - '0');
        std::uint32_t rank = 0;
        bool plain = true;
        const bool sameStart = _mm_movemask_epi8(_mm_cmpeq_epi8(first, previousFirst)) == 0xFFFF &&
                               (_mm_movemask_epi8(_mm_cmpeq_epi8(second, previousSecond)) & 0x000F) == 0x000F;
        if (sameStart && last > previousLast && last <= kHighestNumber) {
            rank = previousRank + static_cast<std::uint32_t>(last - previousLast);
        } else {
            const __m128i numbers = numbersOf(first, second);
            plain = simd::plainAscending(numbers);
            if (plain) rank = simd::rankOf(numbers);
        }
        if (plain && seen.markNew(rank)) {
            previousFirst = first;
            previousSecond = second;
            previousRank = rank;
            previousLast = last;
            continue;
        }
        seen.store();
        checkWellFormed(
            p, firstLine + static_cast<std::uint64_t>(p - data) / kCombinationBytes * kNumbersPerCombination);
        seen.reload();
        previousFirst = _mm_setzero_si128();
        ++general;
    }
    seen.store();
    const std::uint64_t combinations = static_cast<std::uint64_t>(p - data) / kCombinationBytes;
    check_.countWithoutFault(combinations - general);
    tally_.read += combinations;
    return static_cast<std::size_t>(p - data);
}

std::size_t KorvalRules::takeSecondPass(const char* data, std::size_t size, std::uint64_t firstLine) {
    RankBatch batch(check_, sink_, kNumbersPerCombination);
    std::size_t taken = 0;
    std::uint64_t line = firstLine;
    __m128i first;
    __m128i second;
    while (size - taken >= 32 && wellFormedCombination(data + taken, first, second)) {
        const __m128i numbers = numbersOf(first, second);
        if (simd::plainAscending(numbers)) {
            batch.add(simd::rankOf(numbers), line);
        } else {
            batch.flush();
            checkWellFormed(data + taken, line);
        }
        taken += kCombinationBytes;
        line += kNumbersPerCombination;
    }
    batch.flush();
    tally_.read += (line - firstLine) / kNumbersPerCombination;
    return taken;
}
#endif

// The general check of a well-formed combination at p, starting at line.
void KorvalRules::checkWellFormed(const char* p, std::uint64_t line) {
    std::uint8_t values[kNumbersPerCombination];
    for (int k = 0; k < kNumbersPerCombination; ++k) values[k] = readNumber(p + std::ptrdiff_t{4} * k);
    check_.complete(values, line, sink_);
}

std::size_t KorvalRules::takeWellFormed(const char* data, std::size_t size, std::uint64_t firstLine) {
    if (numbersRead_ != 0) return 0;
#if defined(__SSE2__)
    if (check_.seenWordsInFirstPass() != nullptr) return takeFirstPass(data, size, firstLine);
    return takeSecondPass(data, size, firstLine);
#else
    std::size_t taken = 0;
    std::uint64_t line = firstLine;
    while (size - taken >= kCombinationBytes && isWellFormedCombination(data + taken)) {
        checkWellFormed(data + taken, line);
        taken += kCombinationBytes;
        line += kNumbersPerCombination;
    }
    tally_.read += (line - firstLine) / kNumbersPerCombination;
    return taken;
#endif
}

void KorvalRules::takeLine(const LineInfo& line) {
    if (numbersRead_ == 0) {
        ++tally_.read;
        firstLine_ = line.number;
    }
    Finding finding;
    finding.line = line.number;
    if (line.length == 0) {
        finding.kind = FaultKind::EmptyLine;
        waiting_.push_back(finding);
    } else if ((line.length != kDigits && line.length != 1) || line.firstNonDigitColumn != 0) {
        waiting_.push_back(layoutFinding(line));
    } else {
        // "5" is read and converted as 05.
        values_[numbersRead_] =
            line.length == 1 ? static_cast<std::uint8_t>(line.head[0] - '0') : readNumber(line.head);
        present_ |= 1u << numbersRead_;
        if (line.length == 1) oneDigit_ |= 1u << numbersRead_;
    }
    if (++numbersRead_ == kNumbersPerCombination) endCombination();
}

void KorvalRules::finish() {
    if (numbersRead_ > 0) endCombination();
}

void KorvalRules::add(const Finding& finding) {
    waiting_.push_back(finding);
    // A number's line as it was written: "5" rather than the "05" it is read as.
    const std::uint64_t index = finding.line - firstLine_;
    if (index < kNumbersPerCombination && (oneDigit_ & (1u << index)) != 0 && finding.textLength == 2) {
        Finding& shown = waiting_.back();
        shown.setText(shown.text + 1, 1);
    }
}

void KorvalRules::endCombination() {
    check_.numbers(values_, present_, firstLine_, *this);
    if (numbersRead_ < kNumbersPerCombination) {
        Finding finding;
        finding.line = firstLine_;
        finding.kind = FaultKind::ShortCombination;
        finding.value = static_cast<std::uint8_t>(numbersRead_);
        waiting_.push_back(finding);
    }
    std::stable_sort(waiting_.begin(), waiting_.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    for (const Finding& finding : waiting_) sink_.add(finding);
    waiting_.clear();
    numbersRead_ = 0;
    present_ = 0;
    oneDigit_ = 0;
}

}  // namespace vexaro::check
