// The rank of a 6/49 combination among all 13,983,816: its place in lexicographic order (01 02 03
// 04 05 06 is 0, 44 45 46 47 48 49 is the last), so that one bit per rank can mark what a file has
// already shown. Files written in that order then touch the bits one after another.
#pragma once

#include <array>
#include <cstdint>

namespace vexaro::check {

inline constexpr int kHighestNumber = 49;
inline constexpr int kNumbersPerCombination = 6;
inline constexpr std::uint32_t kCombinationCount = 13'983'816;

namespace detail {

// binomial[i][n] = C(n, i) for i from 0 to 6 and n from 0 to 48.
constexpr auto makeBinomials() {
    std::array<std::array<std::uint32_t, kHighestNumber>, kNumbersPerCombination + 1> table{};
    for (int n = 0; n < kHighestNumber; ++n) {
        table[0][n] = 1;
        for (int i = 1; i <= kNumbersPerCombination; ++i) {
            table[i][n] = n == 0 ? 0 : table[i][n - 1] + table[i - 1][n - 1];
        }
    }
    return table;
}

inline constexpr auto kBinomials = makeBinomials();

}  // namespace detail

// Six different numbers of 1..49 in ascending order give a rank in 0..kCombinationCount - 1.
// Taking each number a as 50 - a, in reverse order, turns lexicographic order into the reverse of
// colex order, whose rank is a sum of binomials: C(49 - a[k], 6 - k) for k from 0 to 5.
constexpr std::uint32_t combinationRank(const std::uint8_t* ascending) {
    std::uint32_t colex = 0;
    for (int k = 0; k < kNumbersPerCombination; ++k) {
        colex += detail::kBinomials[kNumbersPerCombination - k][kHighestNumber - ascending[k]];
    }
    return kCombinationCount - 1 - colex;
}

// The six numbers, in ascending order, of the combination with that rank.
inline void combinationOfRank(std::uint32_t rank, std::uint8_t* ascending) {
    std::uint32_t colex = kCombinationCount - 1 - rank;
    int n = kHighestNumber - 1;
    for (int i = kNumbersPerCombination; i >= 1; --i) {
        while (detail::kBinomials[i][n] > colex) --n;
        colex -= detail::kBinomials[i][n];
        ascending[kNumbersPerCombination - i] = static_cast<std::uint8_t>(kHighestNumber - n);
        --n;
    }
}

namespace detail {
constexpr std::uint8_t kFirst[] = {1, 2, 3, 4, 5, 6};
constexpr std::uint8_t kLast[] = {44, 45, 46, 47, 48, 49};
}  // namespace detail
static_assert(combinationRank(detail::kFirst) == 0, "01 02 03 04 05 06 comes first");
static_assert(combinationRank(detail::kLast) == kCombinationCount - 1, "44 45 46 47 48 49 comes last");

}  // namespace vexaro::check
