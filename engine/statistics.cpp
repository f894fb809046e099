#include "engine/statistics.h"

namespace vexaro::engine {

namespace {

constexpr std::uint64_t kEvenNumbers =
    0x5555555555555554ull & ((std::uint64_t{1} << (kHighestNumber + 1)) - 1);
constexpr std::uint64_t kLowNumbers = ((std::uint64_t{1} << (kHighestLow + 1)) - 1) & ~std::uint64_t{1};

}  // namespace

Statistics statisticsOf(const std::string& fileName) {
    Statistics statistics;
    auto visit = [&statistics](const Combination& combination, std::uint64_t) {
        const std::uint8_t* n = combination.numbers;
        ++statistics.frequency[n[0]];
        ++statistics.frequency[n[1]];
        ++statistics.frequency[n[2]];
        ++statistics.frequency[n[3]];
        ++statistics.frequency[n[4]];
        ++statistics.frequency[n[5]];
        ++statistics.bySum[n[0] + n[1] + n[2] + n[3] + n[4] + n[5]];
        ++statistics.byEvens[__builtin_popcountll(combination.mask & kEvenNumbers)];
        ++statistics.byLows[__builtin_popcountll(combination.mask & kLowNumbers)];
    };
    statistics.facts = readCombinations(fileName, visit);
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
