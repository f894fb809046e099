#include "engine/statistics.h"

#include <array>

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

// Adds up the combinations a run at a time: the five numbers it shares once, times its length, and
// then the sixth of each.
class Tally {
  public:
    explicit Tally(Statistics& statistics) : s_(&statistics) {}

    void run(const CombinationRun& run) {
        Statistics& s = *s_;
        const std::uint32_t count = run.count;
        std::uint32_t prefixFigures = 0;
        for (const std::uint8_t n : run.prefix) {
            prefixFigures += kNumberFigures[n];
            s.frequency[n] += count;
        }
        const std::uint32_t prefixSum = prefixFigures & kValueBits;
        std::uint32_t lastFigures = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint8_t last = run.lasts[i];
            lastFigures += kNumberFigures[last];
            ++s.frequency[last];
            ++s.bySum[prefixSum + last];
        }
        const std::uint32_t evens = kPrefixSize - (prefixFigures >> kOddShift & 0xFF);
        const std::uint32_t lows = prefixFigures >> kLowShift;
        const std::uint32_t oddLasts = lastFigures >> kOddShift & 0xFF;
        const std::uint32_t lowLasts = lastFigures >> kLowShift;
        s.byEvens[evens] += oddLasts;
        s.byEvens[evens + 1] += count - oddLasts;
        s.byLows[lows + 1] += lowLasts;
        s.byLows[lows] += count - lowLasts;
    }

  private:
    Statistics* s_;
};

}  // namespace

Statistics statisticsOf(const std::string& fileName) {
    Statistics statistics;
    Tally tally(statistics);
    statistics.facts = readCombinations(fileName, tally);
    return statistics;
}

struct StatisticsFeed::Parts {
    Parts(const std::string& fileName, CombinationFormat format)
        : tally(statistics), rules(format, tally, statistics.facts.tally), feed(rules, lines) {
        statistics.facts.fileName = fileName;
        statistics.facts.format = format;
    }

    Statistics statistics;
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
    return parts_->statistics;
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
