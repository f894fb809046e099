// What a file's combinations are made of: how often each number of 1 to 49 appears, how the
// combinations split into even and odd and into low (1 to 24) and high (25 to 49) numbers, and
// their sums. One read of the file, in bounded memory.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/combination_reader.h"

namespace vexaro::engine {

inline constexpr int kLowestSum = 1 + 2 + 3 + 4 + 5 + 6;         // 21
inline constexpr int kHighestSum = 44 + 45 + 46 + 47 + 48 + 49;  // 279
inline constexpr int kHighestLow = 24;                           // 1..24 low, 25..49 high

struct Statistics {
    ReadFacts facts;
    std::array<std::uint64_t, kHighestNumber + 1> frequency{};  // [n] for n of 1..49; [0] unused
    std::array<std::uint64_t, kCombinationSize + 1> byEvens{};  // [k]: combinations with k even numbers
    std::array<std::uint64_t, kCombinationSize + 1> byLows{};   // [k]: combinations with k numbers of 1..24
    std::array<std::uint64_t, kHighestSum + 1> bySum{};         // [s]: combinations whose numbers add to s

    std::uint64_t combinations() const { return facts.tally.valid; }
    // 0 when there is no valid combination.
    int lowestSum() const;
    int highestSum() const;
    // The mean sum times 100, rounded: 15000 for 150.00.
    std::uint64_t meanSumHundredths() const;
};

// Reads the file and adds up its valid combinations. Throws runtime::Failure when it cannot be read.
Statistics statisticsOf(const std::string& fileName);

// The same from the bytes another reader of the file hands over, each once and in order: the
// statistics that ride on the check's read. In memory that does not grow with the file.
class StatisticsFeed : public runtime::ByteTap {
  public:
    // fileName as the input names it; format as the check takes it.
    StatisticsFeed(const std::string& fileName, CombinationFormat format);
    ~StatisticsFeed() override;
    StatisticsFeed(const StatisticsFeed&) = delete;
    StatisticsFeed& operator=(const StatisticsFeed&) = delete;

    void take(std::string_view bytes) override;
    // After the last byte.
    Statistics finish();

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace vexaro::engine
