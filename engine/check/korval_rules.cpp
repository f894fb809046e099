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

#if defined(__SSE2__)
namespace {

// True when the 24 bytes at p are six lines "dd" CR LF (32 bytes are loaded); numbers then gets
// the six numbers in 16-bit lanes 0 to 5. Lines 7 and 8 belong to the next combination.
bool wellFormedCombination(const char* p, __m128i& numbers) {
    __m128i first;
    __m128i second;
    if (!wellFormedLines(p, 0xFFFF, first) || !wellFormedLines(p + 16, 0x00FF, second)) return false;
    numbers = _mm_packs_epi32(first, second);
    return true;
}

}  // namespace

// As for LEGAL lines: plain combinations need only the repeat check, on the spot in the first
// pass, in batches in the second. Its faults, if any, are on its own lines in order: they need not
// wait.
std::size_t KorvalRules::takeFirstPass(const char* data, std::size_t size, std::uint64_t firstLine) {
    SeenCursor seen(check_.seenWordsInFirstPass());
    std::uint64_t fresh = 0;
    std::size_t taken = 0;
    std::uint64_t line = firstLine;
    __m128i numbers;
    while (size - taken >= 32 && wellFormedCombination(data + taken, numbers)) {
        if (simd::plainAscending(numbers) && seen.markNew(simd::rankOf(numbers))) {
            ++fresh;
        } else {
            seen.store();
            checkWellFormed(data + taken, line);
            seen.reload();
        }
        taken += kCombinationBytes;
        line += kNumbersPerCombination;
    }
    seen.store();
    check_.countWithoutFault(fresh);
    tally_.read += (line - firstLine) / kNumbersPerCombination;
    return taken;
}

std::size_t KorvalRules::takeSecondPass(const char* data, std::size_t size, std::uint64_t firstLine) {
    std::uint32_t ranks[kBatch];
    std::size_t batched = 0;
    std::size_t taken = 0;
    std::uint64_t line = firstLine;
    const auto flush = [&] {
        check_.rankedRun(ranks, batched, line - batched * kNumbersPerCombination, kNumbersPerCombination,
                         sink_);
        batched = 0;
    };
    __m128i numbers;
    while (size - taken >= 32 && wellFormedCombination(data + taken, numbers)) {
        if (simd::plainAscending(numbers)) {
            ranks[batched++] = simd::rankOf(numbers);
            taken += kCombinationBytes;
            line += kNumbersPerCombination;
            if (batched == kBatch) flush();
            continue;
        }
        flush();
        checkWellFormed(data + taken, line);
        taken += kCombinationBytes;
        line += kNumbersPerCombination;
    }
    flush();
    tally_.read += (line - firstLine) / kNumbersPerCombination;
    return taken;
}
#endif

// The general check of a well-formed combination at p, starting at line.
void KorvalRules::checkWellFormed(const char* p, std::uint64_t line) {
    std::uint8_t values[kNumbersPerCombination];
    for (int k = 0; k < kNumbersPerCombination; ++k) values[k] = readNumber(p + 4 * k);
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
