#include "engine/check/legal_rules.h"

#include "engine/check/simd_numbers.h"

namespace vexaro::check {

namespace {

constexpr std::size_t kBatch = 256;

void readNumbers(const char* digits, std::uint8_t* values) {
    for (int k = 0; k < kNumbersPerCombination; ++k) {
        values[k] = static_cast<std::uint8_t>((digits[2 * k] - '0') * 10 + (digits[2 * k + 1] - '0'));
    }
}

#if !defined(__SSE2__)
bool isWellFormedLine(const char* p) {
    for (std::size_t i = 0; i < LegalRules::kDigits; ++i) {
        if (p[i] < '0' || p[i] > '9') return false;
    }
    return p[12] == '\r' && p[13] == '\n';
}
#endif

}  // namespace

std::size_t LegalRules::takeWellFormed(const char* data, std::size_t size, std::uint64_t firstLine) {
    const std::size_t lineSize = wellFormedSize();
    std::size_t taken = 0;
    std::uint64_t line = firstLine;
    std::uint8_t values[kNumbersPerCombination];
#if defined(__SSE2__)
    const __m128i kLowest =
        _mm_setr_epi8('0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '\r', '\n', 0, 0);
    const __m128i kRange = _mm_setr_epi8(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0, -1, -1);
    // Plain combinations (six different numbers of 1..49, ascending) need only the repeat check.
    // The first pass marks their ranks on the spot; the second lets them wait in a batch, so that
    // the bookkeeping of repeats is fetched ahead.
    std::uint64_t* const seen = check_.seenWordsInFirstPass();
    std::uint64_t fresh = 0;
    std::uint32_t ranks[kBatch];
    std::size_t batched = 0;
    const auto flush = [&] {
        check_.rankedRun(ranks, batched, line - batched, 1, sink_);
        batched = 0;
    };
    // 16 bytes are loaded for each line of 14.
    while (size - taken >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + taken));
        // Each byte minus its lowest allowed value must not exceed its range: 9 for the digits,
        // 0 for CR and LF; the two bytes after the line may be anything.
        const __m128i offsets = _mm_sub_epi8(bytes, kLowest);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(offsets, kRange), offsets)) != 0xFFFF) break;
        const __m128i numbers = simd::pairsToNumbers(offsets);
        if (simd::plainAscending(numbers)) {
            const std::uint32_t rank = simd::rankOf(numbers);
            taken += lineSize;
            ++line;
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
            taken -= lineSize;
            --line;
        }
        flush();
        readNumbers(data + taken, values);
        check_.complete(values, line, sink_);
        taken += lineSize;
        ++line;
    }
    flush();
    check_.countWithoutFault(fresh);
#else
    while (size - taken >= lineSize && isWellFormedLine(data + taken)) {
        readNumbers(data + taken, values);
        check_.complete(values, line, sink_);
        taken += lineSize;
        ++line;
    }
#endif
    tally_.read += line - firstLine;
    return taken;
}

void LegalRules::takeLine(const LineInfo& line) {
    ++tally_.read;
    Finding finding;
    finding.line = line.number;
    if (line.length == 0) {
        finding.kind = FaultKind::EmptyLine;
        sink_.add(finding);
        return;
    }
    if (line.length != kDigits || line.firstNonDigitColumn != 0) {
        finding.kind = FaultKind::LineLayout;
        finding.length = line.length;
        finding.column = line.firstNonDigitColumn;
        finding.character = line.firstNonDigit;
        sink_.add(finding);
        return;
    }
    std::uint8_t values[kNumbersPerCombination];
    readNumbers(line.head, values);
    check_.complete(values, line.number, sink_);
}

}  // namespace vexaro::check
