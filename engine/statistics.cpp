#include "engine/statistics.h"

#include <array>
#include <bit>

namespace vexaro::engine {

namespace {

// What each number adds to a combination's figures, packed so that one addition a number adds up
// all three: its value (bits 0..15), 1 when it is odd (bits 16..23), 1 when it is low (bits 24..31).
// Sums of up to 64 numbers keep each field apart.
constexpr std::uint32_t kValueBits = 0xFFFF;
constexpr int kOddShift = 16;
constexpr int kLowShift = 24;

constexpr std::array<std::uint32_t, kHighestNumber + 1> numberFigures() {
    std::array<std::uint32_t, kHighestNumber + 1> figures{};
    for (std::uint32_t n = 1; n <= kHighestNumber; ++n)
        figures[n] = n | (n & 1) << kOddShift | std::uint32_t{n <= kHighestLow} << kLowShift;
    return figures;
}
constexpr std::array<std::uint32_t, kHighestNumber + 1> kNumberFigures = numberFigures();
// [n]: the figures of the numbers below n added up, so that those of a run of numbers one after
// another are the difference at its ends.
constexpr std::array<std::uint32_t, kHighestNumber + 2> kFiguresBelow = [] {
    std::array<std::uint32_t, kHighestNumber + 2> below{};
    for (std::size_t n = 1; n < below.size(); ++n) below[n] = below[n - 1] + kNumberFigures[n - 1];
    return below;
}();

// How the runs split, by how many odd and how many low numbers their five hold: their combinations,
// and among those the ones whose sixth is odd or low. The statistics' own splits follow at the end.
// So do the runs whose sixths are numbers one after another (every run of a file written in order):
// each is counted at its ends, one more from its first sixth on and one less past its last, in the
// frequency of the sixths and in the sums; the counts run up once at the end. They wrap around
// below zero as unsigned numbers do, and what they run up to is whole.
struct RunSplits {
    std::array<std::uint64_t, kPrefixSize + 1> byOdds{};
    std::array<std::uint64_t, kPrefixSize + 1> oddLastsByOdds{};
    std::array<std::uint64_t, kPrefixSize + 1> byLows{};
    std::array<std::uint64_t, kPrefixSize + 1> lowLastsByLows{};
    std::array<std::uint64_t, kHighestNumber + 2> sixthSteps{};  // [n]: from the sixths of n on
    std::array<std::uint64_t, kHighestSum + 2> sumSteps{};       // [s]: from the sums of s on

    void addTo(Statistics& s) const {
        std::uint64_t sixths = 0;
        for (std::size_t n = 0; n <= kHighestNumber; ++n) {
            sixths += sixthSteps[n];
            s.frequency[n] += sixths;
        }
        std::uint64_t sums = 0;
        for (std::size_t sum = 0; sum <= kHighestSum; ++sum) {
            sums += sumSteps[sum];
            s.bySum[sum] += sums;
        }
        for (std::size_t odds = 0; odds <= kPrefixSize; ++odds) {
            const std::size_t evens = kPrefixSize - odds;
            s.byEvens[evens] += oddLastsByOdds[odds];
            s.byEvens[evens + 1] += byOdds[odds] - oddLastsByOdds[odds];
        }
        for (std::size_t lows = 0; lows <= kPrefixSize; ++lows) {
            s.byLows[lows + 1] += lowLastsByLows[lows];
            s.byLows[lows] += byLows[lows] - lowLastsByLows[lows];
        }
    }
};

// Adds up the combinations a run at a time: the five numbers it shares once, times its length, and
// then the sixth of each.
class Tally {
  public:
    Tally(Statistics& statistics, RunSplits& splits) : s_(&statistics), splits_(&splits) {}

    void run(const CombinationRun& run) {
        Statistics& s = *s_;
        const std::uint32_t count = run.count;
        std::uint32_t prefixFigures = 0;
        for (int k = 0; k < kPrefixSize; ++k) {
            const std::uint8_t n = run.prefix[k];
            prefixFigures += kNumberFigures[n];
            s.frequency[n] += count;
        }
        const std::uint32_t prefixSum = prefixFigures & kValueBits;
        std::uint32_t lastFigures = 0;
        // The sixths are told apart, so they are one after another when their bits are.
        const auto first = static_cast<std::uint32_t>(std::countr_zero(run.lastsMask));
        const std::uint64_t fromFirst = run.lastsMask >> first;
        if ((fromFirst & (fromFirst + 1)) == 0) {
            const std::uint32_t end = first + count;  // past the last
            ++splits_->sixthSteps[first];
            --splits_->sixthSteps[end];
            ++splits_->sumSteps[prefixSum + first];
            --splits_->sumSteps[prefixSum + end];
            lastFigures = kFiguresBelow[end] - kFiguresBelow[first];
        } else {
            std::uint64_t* const sums = s.bySum.data() + prefixSum;
#pragma GCC unroll 4
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::uint8_t last = run.lasts[i];
                lastFigures += kNumberFigures[last];
                ++s.frequency[last];
                ++sums[last];
            }
        }
        const std::uint32_t odds = prefixFigures >> kOddShift & 0xFF;
        const std::uint32_t lows = prefixFigures >> kLowShift;
        splits_->byOdds[odds] += count;
        splits_->oddLastsByOdds[odds] += lastFigures >> kOddShift & 0xFF;
        splits_->byLows[lows] += count;
        splits_->lowLastsByLows[lows] += lastFigures >> kLowShift;
    }

  private:
    Statistics* s_;
    RunSplits* splits_;
};

}  // namespace

Statistics statisticsOf(const std::string& fileName) {
    Statistics statistics;
    RunSplits splits;
    Tally tally(statistics, splits);
    statistics.facts = readCombinations(fileName, tally);
    splits.addTo(statistics);
    return statistics;
}

struct StatisticsFeed::Parts {
    Parts(const std::string& fileName, CombinationFormat format)
        : tally(statistics, splits), rules(format, tally, statistics.facts.tally), feed(rules, lines) {
        statistics.facts.fileName = fileName;
        statistics.facts.format = format;
    }

    Statistics statistics;
    RunSplits splits;
    Tally tally;
    detail::CombinationRules<Tally> rules;
    check::LineEndTally lines;
    check::LineFeed feed;
};

StatisticsFeed::StatisticsFeed(const std::string& fileName, CombinationFormat format)
    : parts_(std::make_unique<Parts>(fileName, format)) {}

StatisticsFeed::~StatisticsFeed() = default;

void StatisticsFeed::take(std::string_view bytes) {
    parts_->feed.feed(bytes.data(), bytes.size());
}

Statistics StatisticsFeed::finish() {
    parts_->feed.finish();
    Statistics statistics = parts_->statistics;
    parts_->splits.addTo(statistics);
    return statistics;
}

int Statistics::lowestSum() const {
    for (int sum = kLowestSum; sum <= kHighestSum; ++sum) {
        if (bySum[static_cast<std::size_t>(sum)] != 0) return sum;
    }
    return 0;
}

int Statistics::highestSum() const {
    for (int sum = kHighestSum; sum >= kLowestSum; --sum) {
        if (bySum[static_cast<std::size_t>(sum)] != 0) return sum;
    }
    return 0;
}

std::uint64_t Statistics::meanSumHundredths() const {
    if (combinations() == 0) return 0;
    std::uint64_t total = 0;
    for (int sum = kLowestSum; sum <= kHighestSum; ++sum) total += bySum[static_cast<std::size_t>(sum)] * sum;
    return (total * 100 + combinations() / 2) / combinations();
}

}  // namespace vexaro::engine
