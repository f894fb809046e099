#include "engine/check/legal_rules.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexaro::check {

namespace {

// True when the 16 bytes at p start with 12 digits and CR LF.
bool isWellFormedLine(const char* p) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i offsets = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(offsets, _mm_set1_epi8(9)), offsets);
    const __m128i lineEnd =
        _mm_cmpeq_epi8(bytes, _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '\r', '\n', 0, 0));
    const int mask = (_mm_movemask_epi8(digits) & 0x0FFF) | (_mm_movemask_epi8(lineEnd) & 0x3000);
    return mask == 0x3FFF;
#else
    for (std::size_t i = 0; i < LegalRules::kDigits; ++i) {
        if (p[i] < '0' || p[i] > '9') return false;
    }
    return p[12] == '\r' && p[13] == '\n';
#endif
}

void readNumbers(const char* digits, std::uint8_t* values) {
    for (int k = 0; k < kNumbersPerCombination; ++k) {
        values[k] = static_cast<std::uint8_t>((digits[2 * k] - '0') * 10 + (digits[2 * k + 1] - '0'));
    }
}

}  // namespace

std::size_t LegalRules::takeWellFormed(const char* data, std::size_t size, std::uint64_t firstLine) {
    const std::size_t lineSize = wellFormedSize();
    std::size_t taken = 0;
    std::uint64_t line = firstLine;
    std::uint8_t values[kNumbersPerCombination];
    // 16 bytes are loaded for each line of 14.
    while (size - taken >= 16 && isWellFormedLine(data + taken)) {
        readNumbers(data + taken, values);
        ++tally_.read;
        check_.complete(values, line, sink_);
        taken += lineSize;
        ++line;
    }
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
