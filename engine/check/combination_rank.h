// The rank of a 6/49 combination among all 13,983,816: the colex rank of its six numbers, so that
// one bit per rank can mark what a file has already shown.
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
inline std::uint32_t combinationRank(const std::uint8_t* ascending) {
    std::uint32_t rank = 0;
    for (int i = 0; i < kNumbersPerCombination; ++i) rank += detail::kBinomials[i + 1][ascending[i] - 1];
    return rank;
}

// The six numbers, in ascending order, of the combination with that rank.
inline void combinationOfRank(std::uint32_t rank, std::uint8_t* ascending) {
    int n = kHighestNumber - 1;
    for (int i = kNumbersPerCombination; i >= 1; --i) {
        while (detail::kBinomials[i][n] > rank) --n;
        rank -= detail::kBinomials[i][n];
        ascending[i - 1] = static_cast<std::uint8_t>(n + 1);
        --n;
    }
}

static_assert(detail::kBinomials[6][48] + detail::kBinomials[5][47] + detail::kBinomials[4][46] +
                      detail::kBinomials[3][45] + detail::kBinomials[2][44] + detail::kBinomials[1][43] ==
                  kCombinationCount - 1,
              "the highest combination, 44 45 46 47 48 49, takes the last rank");

}  // namespace vexaro::check
