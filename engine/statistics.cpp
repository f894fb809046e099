#include "engine/statistics.h"

namespace vexaro::engine {

namespace {

// Adds up the combinations. Files written in order hold long runs of combinations that share their
// first five numbers: a run is added up once for those five, and only the sixth is counted line by
// line, in registers where the counters would otherwise wait on each other's stores.
class Tally {
  public:
    explicit Tally(Statistics& statistics) : s_(&statistics) {}

    void operator()(const Combination& combination, std::uint64_t) {
        if (!combination.samePrefix || run_ == 0) {
            flush();
            for (int k = 0; k < kCombinationSize - 1; ++k) prefixNumbers_[k] = combination.numbers[k];
            prefixSum_ = 0;
            prefixOdds_ = 0;
            prefixLows_ = 0;
            for (const unsigned n : prefixNumbers_) {
                prefixSum_ += n;
                prefixOdds_ += n & 1;
                prefixLows_ += n <= kHighestLow;
            }
        }
        const unsigned last = combination.numbers[kCombinationSize - 1];
        if (run_ == kLongestRun) flush();
        ++run_;
        ++s_->frequency[last];
        ++s_->bySum[prefixSum_ + last];
        oddLasts_ += last & 1;
        lowLasts_ += last <= kHighestLow;
    }

    void flush() {
        if (run_ == 0) return;
        for (const unsigned n : prefixNumbers_) s_->frequency[n] += run_;
        const unsigned evens = kCombinationSize - 1 - prefixOdds_;
        s_->byEvens[evens] += oddLasts_;
        s_->byEvens[evens + 1] += run_ - oddLasts_;
        s_->byLows[prefixLows_ + 1] += lowLasts_;
        s_->byLows[prefixLows_] += run_ - lowLasts_;
        run_ = 0;
        oddLasts_ = 0;
        lowLasts_ = 0;
    }

  private:
    Statistics* s_;
    unsigned prefixNumbers_[kCombinationSize - 1] = {};
    unsigned prefixSum_ = 0;
    unsigned prefixOdds_ = 0;
    unsigned prefixLows_ = 0;
    // Of 32 bits, a type the counters' stores cannot alias: the compiler keeps these in registers.
    static constexpr std::uint32_t kLongestRun = std::uint32_t{1} << 30;
    std::uint32_t run_ = 0;  // combinations of the run so far
    std::uint32_t oddLasts_ = 0;
    std::uint32_t lowLasts_ = 0;
};

}  // namespace

Statistics statisticsOf(const std::string& fileName) {
    Statistics statistics;
    Tally tally(statistics);
    statistics.facts = readCombinations(fileName, tally);
    tally.flush();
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
    parts_->tally.flush();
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
