#include "engine/check/korval_rules.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>

namespace vexaro::check {

namespace {

constexpr std::size_t kCombinationBytes = 6 * (KorvalRules::kDigits + 2);

// True when the 24 bytes at p are six lines of 2 digits and CR LF.
bool isWellFormedCombination(const char* p) {
#if defined(__SSE2__)
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i lineEnds =
        _mm_setr_epi8(0, 0, '\r', '\n', 0, 0, '\r', '\n', 0, 0, '\r', '\n', 0, 0, '\r', '\n');
    // Lines 1 to 4, then lines 3 to 6.
    for (const char* part : {p, p + 8}) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(part));
        const __m128i offsets = _mm_sub_epi8(bytes, zero);
        const __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(offsets, nine), offsets);
        const int mask = (_mm_movemask_epi8(digits) & 0x3333) |
                         (_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineEnds)) & 0xCCCC);
        if (mask != 0xFFFF) return false;
    }
    return true;
#else
    for (std::size_t line = 0; line < 6; ++line) {
        const char* q = p + 4 * line;
        if (q[0] < '0' || q[0] > '9' || q[1] < '0' || q[1] > '9' || q[2] != '\r' || q[3] != '\n')
            return false;
    }
    return true;
#endif
}

std::uint8_t readNumber(const char* digits) {
    return static_cast<std::uint8_t>((digits[0] - '0') * 10 + (digits[1] - '0'));
}

}  // namespace

KorvalRules::KorvalRules(CombinationCheck& check, CombinationTally& tally, FindingSink& sink)
    : check_(check), tally_(tally), sink_(sink) {
    waiting_.reserve(2 * kNumbersPerCombination);
}

std::size_t KorvalRules::takeWellFormed(const char* data, std::size_t size, std::uint64_t firstLine) {
    if (numbersRead_ != 0) return 0;
    std::size_t taken = 0;
    std::uint64_t line = firstLine;
    std::uint8_t values[kNumbersPerCombination];
    while (size - taken >= kCombinationBytes && isWellFormedCombination(data + taken)) {
        for (int k = 0; k < kNumbersPerCombination; ++k) values[k] = readNumber(data + taken + 4 * k);
        ++tally_.read;
        // Its faults, if any, are on its own lines in order: they need not wait.
        check_.complete(values, line, sink_);
        taken += kCombinationBytes;
        line += kNumbersPerCombination;
    }
    return taken;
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
    } else if (line.length != kDigits || line.firstNonDigitColumn != 0) {
        finding.kind = FaultKind::LineLayout;
        finding.length = line.length;
        finding.column = line.firstNonDigitColumn;
        finding.character = line.firstNonDigit;
        waiting_.push_back(finding);
    } else {
        values_[numbersRead_] = readNumber(line.head);
        present_ |= 1u << numbersRead_;
    }
    if (++numbersRead_ == kNumbersPerCombination) endCombination();
}

void KorvalRules::finish() {
    if (numbersRead_ > 0) endCombination();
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
}

}  // namespace vexaro::check
