#include "engine/check/legal_rules.h"

#include "engine/check/simd_numbers.h"

namespace vexaro::check {

namespace {

constexpr std::size_t kLineSize = LegalRules::kDigits + 2;

void readNumbers(const char* digits, std::uint8_t* values) {
    for (int k = 0; k < kNumbersPerCombination; ++k) {
        values[k] = static_cast<std::uint8_t>((digits[std::ptrdiff_t{2} * k] - '0') * 10 +
                                              (digits[std::ptrdiff_t{2} * k + 1] - '0'));
    }
}

#if defined(__SSE2__)
__m128i load(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// True when the 16 bytes start with 12 digits and CR LF. Each byte minus its lowest allowed value
// must not exceed its range: 9 for the digits, 0 for CR and LF; the two bytes after the line may be
// anything.
bool wellFormedLine(__m128i bytes) {
    const __m128i lowest =
        _mm_setr_epi8('0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '\r', '\n', 0, 0);
    const __m128i range = _mm_setr_epi8(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0, -1, -1);
    const __m128i offsets = _mm_sub_epi8(bytes, lowest);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(offsets, range), offsets)) == 0xFFFF;
}

__m128i numbersOf(__m128i bytes) {
    return simd::pairsToNumbers(_mm_sub_epi8(bytes, _mm_set1_epi8('0')));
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
    // The last plain line: a line with the same first five numbers and a higher last one is plain
    // too, its rank higher by the difference. Files written in order are mostly such lines.
    __m128i previous = _mm_setzero_si128();  // matches no digits
    std::uint32_t previousRank = 0;
    int previousLast = 0;
    for (; end - p >= 16; p += kLineSize) {
        const __m128i bytes = load(p);
        if (!wellFormedLine(bytes)) break;
        const int last = (p[10] - '0') * 10 + (p[11] - '0');
        std::uint32_t rank = 0;
        bool plain = true;
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, previous)) & 0x03FF) == 0x03FF && last > previousLast &&
            last <= kHighestNumber) {
            rank = previousRank + static_cast<std::uint32_t>(last - previousLast);
        } else {
            const __m128i numbers = numbersOf(bytes);
            plain = simd::plainAscending(numbers);
            if (plain) rank = simd::rankOf(numbers);
        }
        if (plain && seen.markNew(rank)) {
            previous = bytes;
            previousRank = rank;
            previousLast = last;
            continue;
        }
        seen.store();
        std::uint8_t values[kNumbersPerCombination];
        readNumbers(p, values);
        check_.complete(values, firstLine + static_cast<std::uint64_t>(p - data) / kLineSize, sink_);
        seen.reload();
        previous = _mm_setzero_si128();
        ++general;
    }
    seen.store();
    const std::uint64_t lines = static_cast<std::uint64_t>(p - data) / kLineSize;
    check_.countWithoutFault(lines - general);
    tally_.read += lines;
    return static_cast<std::size_t>(p - data);
}

std::size_t LegalRules::takeSecondPass(const char* data, std::size_t size, std::uint64_t firstLine) {
    RankBatch batch(check_, sink_, 1);
    std::size_t taken = 0;
    std::uint64_t line = firstLine;
    while (size - taken >= 16 && wellFormedLine(load(data + taken))) {
        const __m128i numbers = numbersOf(load(data + taken));
        if (simd::plainAscending(numbers)) {
            batch.add(simd::rankOf(numbers), line);
        } else {
            batch.flush();
            std::uint8_t values[kNumbersPerCombination];
            readNumbers(data + taken, values);
            check_.complete(values, line, sink_);
        }
        taken += kLineSize;
        ++line;
    }
    batch.flush();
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
        sink_.add(layoutFinding(line));
        return;
    }
    std::uint8_t values[kNumbersPerCombination];
    readNumbers(line.head, values);
    check_.complete(values, line.number, sink_);
}

}  // namespace vexaro::check
