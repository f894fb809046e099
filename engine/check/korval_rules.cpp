#include "engine/check/korval_rules.h"

#include "engine/check/bulk_runs.h"

namespace vexaro::check {

namespace {

std::uint8_t readNumber(const char* digits) {
    return static_cast<std::uint8_t>((digits[0] - '0') * 10 + (digits[1] - '0'));
}

#if defined(__SSE2__)
// A group of six lines of two digits, each ended by CR LF (24 bytes; 32 are loaded), or by LF or
// CR alone (18 bytes, the byte after the group seen so that its last CR is not one of a CR LF).
template <char kEnd>
struct KorvalGroup {
    static constexpr bool kCrLf = kEnd == 0;
    static constexpr std::size_t kStride = kCrLf ? 4 : 3;  // bytes of one line
    static constexpr std::size_t kBytes = 6 * kStride;
    static constexpr std::size_t kReadable = kCrLf ? 32 : kBytes + 1;
    static constexpr std::uint64_t kLines = kNumbersPerCombination;
    // CR LF: lines 1 to 4, then 5 and 6 at the start of the second. One byte: bytes 0 to 15, then
    // 2 to 17.
    struct Loaded {
        __m128i first;
        __m128i second;
    };

    static Loaded none() { return {_mm_setzero_si128(), _mm_setzero_si128()}; }
    static bool load(const char* p, Loaded& loaded) {
        loaded.first = bulk::load16(p);
        loaded.second = bulk::load16(p + (kCrLf ? 16 : 2));
        if constexpr (kCrLf) {
            const __m128i lowest = _mm_setr_epi8('0', '0', '\r', '\n', '0', '0', '\r', '\n', '0', '0', '\r',
                                                 '\n', '0', '0', '\r', '\n');
            const __m128i range = _mm_setr_epi8(9, 9, 0, 0, 9, 9, 0, 0, 9, 9, 0, 0, 9, 9, 0, 0);
            return bulk::fitting(loaded.first, lowest, range) == 0xFFFF &&
                   (bulk::fitting(loaded.second, lowest, range) & 0x00FF) == 0x00FF;
        } else {
            // The line ends fall where i % 3 == 2 among bytes 0 to 15, and i % 3 == 0 among 2 to 17.
            const __m128i headLowest = _mm_setr_epi8('0', '0', kEnd, '0', '0', kEnd, '0', '0', kEnd, '0', '0',
                                                     kEnd, '0', '0', kEnd, '0');
            const __m128i headRange = _mm_setr_epi8(9, 9, 0, 9, 9, 0, 9, 9, 0, 9, 9, 0, 9, 9, 0, 9);
            const __m128i tailLowest = _mm_setr_epi8(kEnd, '0', '0', kEnd, '0', '0', kEnd, '0', '0', kEnd,
                                                     '0', '0', kEnd, '0', '0', kEnd);
            const __m128i tailRange = _mm_setr_epi8(0, 9, 9, 0, 9, 9, 0, 9, 9, 0, 9, 9, 0, 9, 9, 0);
            return bulk::fitting(loaded.first, headLowest, headRange) == 0xFFFF &&
                   bulk::fitting(loaded.second, tailLowest, tailRange) == 0xFFFF &&
                   (kEnd != '\r' || p[kBytes] != '\n');
        }
    }
    // Lines 1 to 5 and their line ends are the same bytes.
    static bool sameStart(const Loaded& now, const Loaded& previous) {
        const int first = _mm_movemask_epi8(_mm_cmpeq_epi8(now.first, previous.first));
        if constexpr (kCrLf) {
            return first == 0xFFFF &&
                   (_mm_movemask_epi8(_mm_cmpeq_epi8(now.second, previous.second)) & 0x000F) == 0x000F;
        } else {
            return (first & 0x7FFF) == 0x7FFF;
        }
    }
    static int last(const char* p) { return (p[5 * kStride] - '0') * 10 + (p[5 * kStride + 1] - '0'); }
    static __m128i numbers(const char* p, const Loaded& loaded) {
        if constexpr (kCrLf) {
            // The numbers of four lines, in the low 16 bits of each 32-bit lane.
            const auto ofLines = [](__m128i bytes) {
                return _mm_and_si128(simd::pairsToNumbers(_mm_sub_epi8(bytes, _mm_set1_epi8('0'))),
                                     _mm_set1_epi32(0xFFFF));
            };
            return _mm_packs_epi32(ofLines(loaded.first), ofLines(loaded.second));
        } else {
            const auto at = [p](std::size_t k) {
                return static_cast<short>((p[3 * k] - '0') * 10 + (p[3 * k + 1] - '0'));
            };
            return _mm_setr_epi16(at(0), at(1), at(2), at(3), at(4), at(5), 0, 0);
        }
    }
};
#else
constexpr std::size_t kCombinationBytes = 6 * (KorvalRules::kDigits + 2);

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
    : check_(check), tally_(tally), sink_(sink) {}

// The general check of a well-formed combination at p, starting at line, its lines stride bytes apart.
void KorvalRules::checkWellFormed(const char* p, std::uint64_t line, std::size_t stride) {
    std::uint8_t values[kNumbersPerCombination];
    for (std::size_t k = 0; k < kNumbersPerCombination; ++k) values[k] = readNumber(p + stride * k);
    check_.complete(values, line, sink_);
}

std::size_t KorvalRules::takeWellFormed(const char* data, std::size_t size, std::uint64_t firstLine) {
    if (numbersRead_ != 0) return 0;
    const auto general = [&](const char* p, std::uint64_t unit) {
        checkWellFormed(p, firstLine + unit * kNumbersPerCombination, 4);
    };
#if defined(__SSE2__)
    if (check_.seenWordsInFirstPass() != nullptr)
        return bulk::firstPass<KorvalGroup<0>>(check_, tally_, data, size, general);
    return bulk::secondPass<KorvalGroup<0>>(check_, sink_, tally_, data, size, firstLine, general);
#else
    std::size_t taken = 0;
    while (size - taken >= kCombinationBytes && isWellFormedCombination(data + taken)) {
        general(data + taken, taken / kCombinationBytes);
        taken += kCombinationBytes;
    }
    tally_.read += taken / kCombinationBytes;
    return taken;
#endif
}

std::size_t KorvalRules::takeShortEnded([[maybe_unused]] const char* data, [[maybe_unused]] std::size_t size,
                                        [[maybe_unused]] std::uint64_t firstLine,
                                        [[maybe_unused]] char lineEnd) {
#if defined(__SSE2__)
    // Whole groups in the first pass only, as for LEGAL lines.
    if (numbersRead_ != 0 || check_.seenWordsInFirstPass() == nullptr) return 0;
    const auto general = [&](const char* p, std::uint64_t unit) {
        checkWellFormed(p, firstLine + unit * kNumbersPerCombination, 3);
    };
    return bulk::shortEndedFirstPass<KorvalGroup>(check_, tally_, data, size, lineEnd, general);
#else
    return 0;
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
        wait(finding);
    } else if ((line.length != kDigits && line.length != 1) || line.firstNonDigitColumn != 0) {
        wait(layoutFinding(line));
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
    if (waitingCount_ == kWaitingKept) return;
    Finding& shown = waiting_[waitingCount_++] = finding;
    // A number's line as it was written: "5" rather than the "05" it is read as.
    const std::uint64_t index = finding.line - firstLine_;
    if (index < kNumbersPerCombination && (oneDigit_ & (1u << index)) != 0 && finding.textLength == 2) {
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
        wait(finding);
    }
    // In line order, those of one line in the order found: an insertion sort of a dozen at most,
    // which needs no buffer (std::stable_sort allocated one per faulty combination).
    for (std::size_t i = 1; i < waitingCount_; ++i) {
        const Finding finding = waiting_[i];
        std::size_t j = i;
        for (; j > 0 && waiting_[j - 1].line > finding.line; --j) waiting_[j] = waiting_[j - 1];
        waiting_[j] = finding;
    }
    for (std::size_t i = 0; i < waitingCount_; ++i) sink_.add(waiting_[i]);
    waitingCount_ = 0;
    numbersRead_ = 0;
    present_ = 0;
    oneDigit_ = 0;
}

}  // namespace vexaro::check
