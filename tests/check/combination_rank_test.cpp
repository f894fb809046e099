/*
 * Checks the conversions between six ascending numbers and their rank in both directions over the
 * whole space, then combinationRank alone on a few ranks worked out by hand. The walk takes its
 * expected rank from a plain counter, so a mistake shared by both conversions cannot cancel out.
 */
#include "engine/check/combination_rank.h"

#include <gtest/gtest.h>

#include <array>

namespace vexaro::check {
namespace {

// Walking the combinations in lexicographic order must give the ranks 0, 1, 2, ... in turn, and
// each rank must give back its combination.
TEST(CombinationRank, LexicographicOrderGivesEveryRankOnceAndBack) {
    std::uint32_t expected = 0;
    std::uint8_t n[6];
    std::uint8_t back[6];
    bool allMatch = true;
    for (n[0] = 1; n[0] <= 44; ++n[0])
        for (n[1] = n[0] + 1; n[1] <= 45; ++n[1])
            for (n[2] = n[1] + 1; n[2] <= 46; ++n[2])
                for (n[3] = n[2] + 1; n[3] <= 47; ++n[3])
                    for (n[4] = n[3] + 1; n[4] <= 48; ++n[4])
                        for (n[5] = n[4] + 1; n[5] <= 49; ++n[5]) {
                            // expected equals the combinations already walked: 01 02 03 04 05 07
                            // comes second and must have rank 1.
                            combinationOfRank(expected, back);
                            if (combinationRank(n) != expected || !std::equal(n, n + 6, back)) {
                                ADD_FAILURE() << "rank " << expected;
                                allMatch = false;
                            }
                            ++expected;
                            // Stops at the first mismatch, since a wrong formula could otherwise
                            // report millions of failures.
                            if (!allMatch) return;
                        }
    EXPECT_EQ(expected, kCombinationCount);
}

TEST(CombinationRank, KnownRanks) {
    // The last number runs from 6 to 49 first, 44 combinations with ranks 0 to 43, so 01 02 03 04
    // 06 07 has rank 44.
    const struct {
        std::array<std::uint8_t, 6> numbers;
        std::uint32_t rank;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6}, 0},
        {{1, 2, 3, 4, 5, 7}, 1},
        {{1, 2, 3, 4, 5, 49}, 43},
        {{1, 2, 3, 4, 6, 7}, 44},
        {{2, 3, 4, 5, 6, 7}, 1'712'304},  // after the C(48, 5) combinations that start with 1
        {{44, 45, 46, 47, 48, 49}, kCombinationCount - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(combinationRank(c.numbers.data()), c.rank);
}

}  // namespace
}  // namespace vexaro::check
