#include "engine/check/korval_rules.h"

#include "engine/check/bulk_runs.h"

namespace vexaro::check {

namespace {

std::uint8_t readNumber(const char* digits) {
    return static_cast<std::uint8_t>((digits[0] - '0') * 10 + (digits[1] - '0'));
}

#if defined(__SSE2__)
// A group of six lines of two digits, each ended by CR LF (24 bytes) or by LF or CR alone (18
// bytes, the byte after the group seen so that its last CR is not one of a CR LF). Two loads of
// 16 bytes: CR LF, lines 1 to 4 and lines 3 to 6; one byte, bytes 0 to 15 and 3 to 18. Either way
// the second holds the sixth number in its 16-bit lane 6.
template <char kEnd>
struct KorvalGroup {
    static constexpr bool kCrLf = kEnd == 0;
    static constexpr std::size_t kStride = kCrLf ? 4 : 3;  // bytes of one line
    static constexpr std::size_t kBytes = 6 * kStride;
    static constexpr std::size_t kSecond = kCrLf ? 8 : 3;  // where the second load starts
    static constexpr std::size_t kReadable = kSecond + 16;
    static constexpr std::uint64_t kLines = kNumbersPerCombination;
    static constexpr std::size_t kLoads = 2;
    struct Loaded {
        __m128i first;
        __m128i second;
    };

    static Loaded none() { return {_mm_setzero_si128(), _mm_setzero_si128()}; }
    static Loaded read(const char* p) { return {bulk::load16(p), bulk::load16(p + kSecond)}; }
    static __m128i part(const Loaded& loaded, std::size_t k) { return k == 0 ? loaded.first : loaded.second; }

    // Both loads start at a line's start: the same places. One byte: place 15 is a tens digit.
    static __m128i expected(std::size_t) {
        if constexpr (kCrLf) {
            return _mm_setr_epi8('0', '0', '\r', '\n', '0', '0', '\r', '\n', '0', '0', '\r', '\n', '0', '0',
                                 '\r', '\n');
        } else {
            return _mm_setr_epi8('0', '0', kEnd, '0', '0', kEnd, '0', '0', kEnd, '0', '0', kEnd, '0', '0',
                                 kEnd, '0');
        }
    }
    static bool wellFormed(const char* p, const Loaded& loaded) {
        const __m128i range = kCrLf ? _mm_setr_epi8(9, 9, 0, 0, 9, 9, 0, 0, 9, 9, 0, 0, 9, 9, 0, 0)
                                    : _mm_setr_epi8(9, 9, 0, 9, 9, 0, 9, 9, 0, 9, 9, 0, 9, 9, 0, 9);
        if constexpr (kCrLf) {
            return bulk::fitting(loaded.first, expected(0), range) == 0xFFFF &&
                   bulk::fitting(loaded.second, expected(0), range) == 0xFFFF;
        } else {
            return bulk::fitting(loaded.first, expected(0), range) == 0xFFFF &&
                   (bulk::fitting(loaded.second, expected(0), range) & 0x7FFF) == 0x7FFF &&
                   (kEnd != '\r' || p[kBytes] != '\n');
        }
    }
    static __m128i limits(std::size_t) {
        constexpr char kTens = bulk::kTensLimit;
        constexpr char kOnes = bulk::kOnesLimit;
        constexpr char kEndOf = bulk::kEndLimit;
        return kCrLf ? _mm_setr_epi8(kTens, kOnes, kEndOf, kEndOf, kTens, kOnes, kEndOf, kEndOf, kTens, kOnes,
                                     kEndOf, kEndOf, kTens, kOnes, kEndOf, kEndOf)
                     : _mm_setr_epi8(kTens, kOnes, kEndOf, kTens, kOnes, kEndOf, kTens, kOnes, kEndOf, kTens,
                                     kOnes, kEndOf, kTens, kOnes, kEndOf, kTens);
    }
    // One byte: the second load's last byte is the next group's.
    static constexpr int misfitBits(std::size_t k) { return kCrLf || k == 0 ? 0xFFFF : 0x7FFF; }
    // Lines 1 to 5 the same bytes, the sixth number one more. One byte: the first load's bytes 0
    // to 13, the second's 0 to 13 (bytes 3 to 16); byte 14 is a line end.
    static __m128i step(std::size_t k, bool carry) {
        return k == 0 ? _mm_setzero_si128() : bulk::sixthStep<6>(carry);
    }
    static constexpr int followBits(std::size_t) { return kCrLf ? 0xFFFF : 0x3FFF; }
    // A CR alone is followed by the next group's first digit, which the next unit's load checks.
    static bool endsWell(const char* next) { return kEnd != '\r' || *next != '\n'; }
    // Lines 1 to 5 and their line ends are the same bytes.
    static bool sameStart(const Loaded& now, const Loaded& previous) {
        const int first = _mm_movemask_epi8(_mm_cmpeq_epi8(now.first, previous.first));
        if constexpr (kCrLf) {
            return first == 0xFFFF &&
                   (_mm_movemask_epi8(_mm_cmpeq_epi8(now.second, previous.second)) & 0x0FFF) == 0x0FFF;
        } else {
            return (first & 0x7FFF) == 0x7FFF;
        }
    }
    static int last(const char* p) { return (p[5 * kStride] - '0') * 10 + (p[5 * kStride + 1] - '0'); }
    static __m128i numbers(const char*, const Loaded& loaded) {
        const auto ofPairs = [](__m128i bytes) {
            return simd::pairsToNumbers(_mm_sub_epi8(bytes, _mm_set1_epi8('0')));
        };
        const __m128i first = ofPairs(loaded.first);
        const __m128i second = ofPairs(loaded.second);
        if constexpr (kCrLf) {
            // Lanes 0, 2, 4, 6 of each: lines 1 to 4, then 3 to 6, of which 5 and 6 are kept.
            const __m128i low = _mm_set1_epi32(0xFFFF);
            return _mm_packs_epi32(_mm_and_si128(first, low), _mm_srli_si128(_mm_and_si128(second, low), 8));
        } else {
            // Lanes 0, 3, 6 of each: lines 1, 3, 5 and lines 2, 4, 6.
            const __m128i low = _mm_unpacklo_epi16(first, second);
            const __m128i high = _mm_unpackhi_epi16(first, second);
            return _mm_unpacklo_epi64(_mm_shuffle_epi32(low, _MM_SHUFFLE(0, 0, 3, 0)),
                                      _mm_shuffle_epi32(high, _MM_SHUFFLE(0, 0, 0, 2)));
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
