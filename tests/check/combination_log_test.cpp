#include "engine/check/combination_log.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vexaro::check {
namespace {

// Ranks 5, 7 and 9 each twice: the second pass keeps the first lines of as many repeats as the
// listing can show, and no more, so its memory follows --max-faults rather than the file.
TEST(CombinationLog, TheSecondPassKeepsFirstLinesOnlyForRepeatsThatCanBeListed) {
    const std::uint32_t ranks[] = {5, 7, 5, 9, 7, 9, 5};
    const struct {
        std::uint64_t repeatsListed;
        std::uint64_t ranksKept;
        std::uint64_t earlier[7];  // what the second pass finds on lines 1 to 7
    } cases[] = {
        {0, 0, {0, 0, 0, 0, 0, 0, 0}}, {1, 1, {0, 0, 1, 0, 0, 0, 1}},          {2, 2, {0, 0, 1, 0, 2, 0, 1}},
        {3, 3, {0, 0, 1, 0, 2, 4, 1}}, {UINT64_MAX, 3, {0, 0, 1, 0, 2, 4, 1}},
    };
    for (const auto& c : cases) {
        CombinationLog log(c.repeatsListed);
        bool repeated[7];
        for (int i = 0; i < 7; ++i) repeated[i] = log.markSeen(ranks[i]);
        // The first pass sees every repeat, whatever the listing keeps.
        EXPECT_EQ(std::vector<bool>(repeated, repeated + 7),
                  (std::vector<bool>{false, false, true, false, true, true, true}));
        EXPECT_EQ(log.repeatedRanks(), c.ranksKept) << c.repeatsListed;
        log.startSecondPass(7);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(log.earlierLine(ranks[i], static_cast<std::uint64_t>(i + 1)), c.earlier[i])
                << "listing " << c.repeatsListed << ", line " << i + 1;
        }
    }
}

TEST(CombinationLog, ASinglePassKeepsTheFirstLineOfEveryRankPastFourBillionLines) {
    CombinationLog log;
    log.startSinglePass();
    const std::uint64_t far = std::uint64_t{5} << 30;  // beyond 32-bit line numbers
    EXPECT_EQ(log.earlierLine(0, 1), 0u);
    EXPECT_EQ(log.earlierLine(kCombinationCount - 1, 2), 0u);
    EXPECT_EQ(log.earlierLine(0, 3), 1u);
    EXPECT_EQ(log.earlierLine(1000, far), 0u);
    EXPECT_EQ(log.earlierLine(kCombinationCount - 1, far + 1), 2u);
    EXPECT_EQ(log.earlierLine(1000, far + 2), far);
    EXPECT_EQ(log.earlierLine(0, far + 3), 1u);
}

}  // namespace
}  // namespace vexaro::check
