#include "engine/check/legal_rules.h"

#include "engine/check/simd_numbers.h"

namespace vexaro::check {

namespace {

constexpr std::size_t kLineSize = LegalRules::kDigits + 2;
constexpr std::size_t kBatch = 256;

void readNumbers(const char* digits, std::uint8_t* values) {
    for (int k = 0; k < kNumbersPerCombination; ++k) {
        values[k] = static_cast<std::uint8_t>((digits[2 * k] - '0') * 10 + (digits[2 * k + 1] - '0'));
    }
}

#if defined(__SSE2__)
// True when the 16 bytes at p start with 12 digits and CR LF; numbers then gets the six numbers
// in 16-bit lanes 0 to 5. Each byte minus its lowest allowed value must not exceed its range: 9
// for the digits, 0 for CR and LF; the two bytes after the line may be anything.
bool wellFormedLine(const char* p, __m128i& numbers) {
    const __m128i lowest =
        _mm_setr_epi8('0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '\r', '\n', 0, 0);
    const __m128i range = _mm_setr_epi8(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0, -1, -1);
    const __m128i offsets = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), lowest);
    numbers = simd::pairsToNumbers(offsets);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(offsets, range), offsets)) == 0xFFFF;
}
#else
bool isWellFormedLine(const char* p) {
    for (std::size_t i = 0; i < LegalRules::kDigits; ++i) {
        if (p[i] < '0' || p[i] > '9') return false;
    }
    return p[12] == '\r' && p[13] == '\n';
}
#endif

}  // namespace

#if defined(__SSE2__)
// Plain combinations (six different numbers of 1..49, ascending) need only the repeat check: the
// first pass marks their ranks on the spot, a rank seen before going the general way, which
// reports it; the second pass lets them wait in a batch, so that the bookkeeping of repeats is
// fetched ahead. 16 bytes are loaded for each line of 14.
std::size_t LegalRules::takeFirstPass(const char* data, std::size_t size, std::uint64_t firstLine) {
    SeenCursor seen(check_.seenWordsInFirstPass());
    std::uint64_t general = 0;  // lines that went the general way
    const char* p = data;
    const char* const end = data + size;
    __m128i numbers;
    for (; end - p >= 16 && wellFormedLine(p, numbers); p += kLineSize) {
        if (simd::plainAscending(numbers) && seen.markNew(simd::rankOf(numbers))) continue;
        seen.store();
        std::uint8_t values[kNumbersPerCombination];
        readNumbers(p, values);
        check_.complete(values, firstLine + static_cast<std::uint64_t>(p - data) / kLineSize, sink_);
        seen.reload();
        ++general;
    }
    seen.store();
    const std::uint64_t lines = static_cast<std::uint64_t>(p - data) / kLineSize;
    check_.countWithoutFault(lines - general);
    tally_.read += lines;
    return static_cast<std::size_t>(p - data);
}

std::size_t LegalRules::takeSecondPass(const char* data, std::size_t size, std::uint64_t firstLine) {
    std::uint32_t ranks[kBatch];
    std::size_t batched = 0;
    std::size_t taken = 0;
    std::uint64_t line = firstLine;
    const auto flush = [&] {
        check_.rankedRun(ranks, batched, line - batched, 1, sink_);
        batched = 0;
    };
    __m128i numbers;
    while (size - taken >= 16 && wellFormedLine(data + taken, numbers)) {
        if (simd::plainAscending(numbers)) {
            ranks[batched++] = simd::rankOf(numbers);
            taken += kLineSize;
            ++line;
            if (batched == kBatch) flush();
            continue;
        }
        flush();
        std::uint8_t values[kNumbersPerCombination];
        readNumbers(data + taken, values);
        check_.complete(values, line, sink_);
        taken += kLineSize;
        ++line;
    }
    flush();
    tally_.read += line - firstLine;
    return taken;
}
#endif

std::size_t LegalRules::takeWellFormed(const char* data, std::size_t size, std::uint64_t firstLine) {
#if defined(__SSE2__)
    if (check_.seenWordsInFirstPass() != nullptr) return takeFirstPass(data, size, firstLine);
    return takeSecondPass(data, size, firstLine);
#else
    std::size_t taken = 0;
    std::uint64_t line = firstLine;
    while (size - taken >= kLineSize && isWellFormedLine(data + taken)) {
        std::uint8_t values[kNumbersPerCombination];
        readNumbers(data + taken, values);
        check_.complete(values, line, sink_);
        taken += kLineSize;
        ++line;
    }
    tally_.read += line - firstLine;
    return taken;
#endif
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
