/*
 * Turns lines of 12 digits into six numbers and hands them to the shared combination check. Runs
 * of well-formed lines go through the bulk passes where SSE2 is there, with LegalLine describing
 * one line to them, and through a plain loop elsewhere. A line that no run takes comes to
 * takeLine, which reports a fault or checks its numbers. Both ways add to the same tally, and a
 * return of 0 bytes leaves the line to the caller.
 */
#include "engine/check/legal_rules.h"

#include "engine/check/bulk_runs.h"

namespace vexaro::check {

namespace {

// Does not check its input: the 12 characters must already be known to be digits. "0749" begins
// with 7 and 49; a pair gives at most 99, which fits a byte.
void readNumbers(const char* digits, std::uint8_t* values) {
    for (int k = 0; k < kNumbersPerCombination; ++k) {
        values[k] = static_cast<std::uint8_t>((digits[std::ptrdiff_t{2} * k] - '0') * 10 +
                                              (digits[std::ptrdiff_t{2} * k + 1] - '0'));
    }
}

#if defined(__SSE2__)
// A line of 12 digits and its line end: CR LF (14 bytes), or LF or CR alone (13 bytes, a CR not
// followed by LF). 16 bytes are loaded for each; those after the line may be anything.
template <char kEnd>
struct LegalLine {
    static constexpr bool kCrLf = kEnd == 0;
    static constexpr std::size_t kBytes = kCrLf ? 14 : 13;
    static constexpr std::size_t kReadable = 16;
    static constexpr std::uint64_t kLines = 1;
    static constexpr std::size_t kLoads = 1;
    using Loaded = __m128i;

    static Loaded none() { return _mm_setzero_si128(); }
    static Loaded read(const char* p) { return bulk::load16(p); }
    static bool wellFormed(const char* p, const Loaded& bytes) {
        // A range of -1 is 255 as an unsigned byte, so the places after the line end accept
        // whatever follows.
        const __m128i range = kCrLf ? _mm_setr_epi8(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0, -1, -1)
                                    : _mm_setr_epi8(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0, -1, -1, -1);
        if (bulk::fitting(bytes, expected(0), range) != 0xFFFF) return false;
        // Byte 13 passed the range whatever it is, so a CR LF line would be taken here as 13 bytes
        // and its LF left to start the next line.
        return kEnd != '\r' || p[13] != '\n';
    }
    static __m128i part(const Loaded& bytes, std::size_t) { return bytes; }
    static __m128i expected(std::size_t) {
        return kCrLf
                   ? _mm_setr_epi8('0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '\r', '\n', 0,
                                   0)
                   : _mm_setr_epi8('0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', kEnd, 0, 0, 0);
    }
    static __m128i limits(std::size_t) {
        constexpr char kTens = bulk::kTensLimit;
        constexpr char kOnes = bulk::kOnesLimit;
        constexpr char kEndOf = bulk::kEndLimit;
        // With a one-byte line end, place 13 already belongs to the next line, and misfitBits
        // covers places 0 to 12 alone.
        return _mm_setr_epi8(kTens, kOnes, kTens, kOnes, kTens, kOnes, kTens, kOnes, kTens, kOnes, kTens,
                             kOnes, kEndOf, kCrLf ? kEndOf : 0, 0, 0);
    }
    // The digits and the line end.
    static constexpr int misfitBits(std::size_t) { return kCrLf ? 0x3FFF : 0x1FFF; }
    // A CR alone is followed by the next line's first digit, which the next unit's load checks.
    static bool endsWell(const char* next) { return kEnd != '\r' || *next != '\n'; }
    // The mask 0x03FF covers bytes 0 to 9, the first five numbers; the sixth may differ.
    static bool sameStart(const Loaded& now, const Loaded& previous) {
        return (_mm_movemask_epi8(_mm_cmpeq_epi8(now, previous)) & 0x03FF) == 0x03FF;
    }
    static int last(const char* p) { return (p[10] - '0') * 10 + (p[11] - '0'); }
    // Lanes 0 to 5 hold the six numbers; lanes 6 and 7 come from the line end and what follows,
    // and are no numbers.
    static __m128i numbers(const char*, const Loaded& bytes) {
        return simd::pairsToNumbers(_mm_sub_epi8(bytes, _mm_set1_epi8('0')));
    }
};
#else
bool isWellFormedLine(const char* p) {
    for (std::size_t i = 0; i < LegalRules::kDigits; ++i) {
        if (p[i] < '0' || p[i] > '9') return false;
    }
    return p[12] == '\r' && p[13] == '\n';
}
#endif

}  // namespace

std::size_t LegalRules::takeWellFormed(const char* data, std::size_t size, std::uint64_t firstLine) {
    const auto general = [&](const char* p, std::uint64_t unit) {
        std::uint8_t values[kNumbersPerCombination];
        readNumbers(p, values);
        check_.complete(values, firstLine + unit, sink_);
    };
#if defined(__SSE2__)
    if (check_.seenWordsInFirstPass() != nullptr)
        return bulk::firstPass<LegalLine<0>>(check_, tally_, data, size, general);
    return bulk::secondPass<LegalLine<0>>(check_, sink_, tally_, data, size, firstLine, general);
#else
    constexpr std::size_t kLineSize = kDigits + 2;
    std::size_t taken = 0;
    // The size is tested first, as isWellFormedLine may read 14 bytes. A cut or malformed line
    // ends the run.
    while (size - taken >= kLineSize && isWellFormedLine(data + taken)) {
        // With 28 bytes taken, the unit is 2 and the line firstLine + 2.
        general(data + taken, taken / kLineSize);
        taken += kLineSize;
    }
    tally_.read += taken / kLineSize;
    return taken;
#endif
}

std::size_t LegalRules::takeShortEnded([[maybe_unused]] const char* data, [[maybe_unused]] std::size_t size,
                                       [[maybe_unused]] std::uint64_t firstLine,
                                       [[maybe_unused]] char lineEnd) {
#if defined(__SSE2__)
    // The first pass only: a second pass, which lists repeats, reads such lines the general way.
    if (check_.seenWordsInFirstPass() == nullptr) return 0;
    const auto general = [&](const char* p, std::uint64_t unit) {
        std::uint8_t values[kNumbersPerCombination];
        readNumbers(p, values);
        check_.complete(values, firstLine + unit, sink_);
    };
    return bulk::shortEndedFirstPass<LegalLine>(check_, tally_, data, size, lineEnd, general);
#else
    return 0;
#endif
}

void LegalRules::takeLine(const LineInfo& line) {
    // Empty and malformed lines count as read too.
    ++tally_.read;
    Finding finding;
    finding.line = line.number;
    if (line.length == 0) {
        finding.kind = FaultKind::EmptyLine;
        sink_.add(finding);
        return;
    }
    // Past this test the head holds 12 digits, as readNumbers needs.
    if (line.length != kDigits || line.firstNonDigitColumn != 0) {
        sink_.add(layoutFinding(line));
        return;
    }
    std::uint8_t values[kNumbersPerCombination];
    readNumbers(line.head, values);
    check_.complete(values, line.number, sink_);
}

}  // namespace vexaro::check
