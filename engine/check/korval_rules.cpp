#include "engine/check/korval_rules.h"

#include <algorithm>

#include "engine/check/simd_numbers.h"

namespace vexaro::check {

namespace {

constexpr std::size_t kCombinationBytes = 6 * (KorvalRules::kDigits + 2);
constexpr std::size_t kBatch = 256;

std::uint8_t readNumber(const char* digits) {
    return static_cast<std::uint8_t>((digits[0] - '0') * 10 + (digits[1] - '0'));
}

#if defined(__SSE2__)
// For 16 bytes of four lines "dd" CR LF: true when the lines that the mask asks for (4 bits a
// line) are that; the numbers come in the low 16 bits of each 32-bit lane.
bool wellFormedLines(const char* p, int required, __m128i& numbers) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i lineEnds =
        _mm_setr_epi8(0, 0, '\r', '\n', 0, 0, '\r', '\n', 0, 0, '\r', '\n', 0, 0, '\r', '\n');
    int digits = 0;
    const __m128i offsets = simd::digitOffsets(bytes, digits);
    const int mask = (digits & 0x3333) | (_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineEnds)) & 0xCCCC);
    numbers = _mm_and_si128(simd::pairsToNumbers(offsets), _mm_set1_epi32(0xFFFF));
    return (mask & required) == required;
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
    waiting_.reserve(2 * kNumbersPerCombination);
}

std::size_t KorvalRules::takeWellFormed(const char* data, std::size_t size, std::uint64_t firstLine) {
    if (numbersRead_ != 0) return 0;
    std::size_t taken = 0;
    std::uint64_t line = firstLine;
    std::uint8_t values[kNumbersPerCombination];
#if defined(__SSE2__)
    // As for LEGAL lines: plain combinations need only the repeat check, on the spot in the
    // first pass, in batches in the second.
    std::uint64_t* const seen = check_.seenWordsInFirstPass();
    std::uint64_t fresh = 0;
    std::uint32_t ranks[kBatch];
    std::size_t batched = 0;
    const auto flush = [&] {
        check_.rankedRun(ranks, batched, line - batched * kNumbersPerCombination, kNumbersPerCombination,
                         sink_);
        batched = 0;
    };
    // 32 bytes are loaded for each combination of 24.
    while (size - taken >= 32) {
        // Lines 1 to 4, then lines 5 and 6; lines 7 and 8 belong to the next combination.
        __m128i first;
        __m128i second;
        if (!wellFormedLines(data + taken, 0xFFFF, first) ||
            !wellFormedLines(data + taken + 16, 0x00FF, second)) {
            break;
        }
        const __m128i numbers = _mm_packs_epi32(first, second);
        if (simd::plainAscending(numbers)) {
            const std::uint32_t rank = simd::rankOf(numbers);
            taken += kCombinationBytes;
            line += kNumbersPerCombination;
            if (seen == nullptr) {
                ranks[batched++] = rank;
                if (batched == kBatch) flush();
                continue;
            }
            // First pass: marked here; a rank seen before goes the general way, which reports it.
            if (CombinationLog::markNew(seen, rank)) {
                ++fresh;
                continue;
            }
            taken -= kCombinationBytes;
            line -= kNumbersPerCombination;
        }
        flush();
        for (int k = 0; k < kNumbersPerCombination; ++k) values[k] = readNumber(data + taken + 4 * k);
        // Its faults, if any, are on its own lines in order: they need not wait.
        check_.complete(values, line, sink_);
        taken += kCombinationBytes;
        line += kNumbersPerCombination;
    }
    flush();
    check_.countWithoutFault(fresh);
#else
    while (size - taken >= kCombinationBytes && isWellFormedCombination(data + taken)) {
        for (int k = 0; k < kNumbersPerCombination; ++k) values[k] = readNumber(data + taken + 4 * k);
        check_.complete(values, line, sink_);
        taken += kCombinationBytes;
        line += kNumbersPerCombination;
    }
#endif
    tally_.read += (line - firstLine) / kNumbersPerCombination;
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
