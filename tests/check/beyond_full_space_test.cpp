// The draw check, the statistics and the split on the full 6/49 space, 13,983,816 combinations.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/draw_check.h"
#include "engine/split_file.h"
#include "engine/statistics.h"
#include "tests/check/check_runs.h"
#include "tests/support/files.h"

namespace vexaro::check::testing {
namespace {

using vexaro::testing::TemporaryFolder;

TEST(FullSpace, EveryDrawHasItsKnownCountsInBothLayouts) {
    TemporaryFolder folder;
    writeFullSpace("TODAS.ASC", true);
    writeFullSpace("TODAS.LOT", false);
    engine::Draw draw;
    // drawProblem fills in the draw that both layouts are then checked against. The 10 is none of
    // the six numbers, so it can only matter as the extra one.
    ASSERT_FALSE(engine::drawProblem("3,11,19,27,38,45", "10", draw));
    for (const char* name : {"TODAS.ASC", "TODAS.LOT"}) {
        std::uint64_t listed = 0;
        const engine::DrawTally tally =
            engine::checkDraw(name, draw, [&](const engine::DrawHit&) { ++listed; });
        // Six matches: 1. Five and the extra number: 6. Five without it: 6 * 42 = 252. Four: C(6,
        // 4) * C(43, 2) = 15 * 903 = 13545. Three: 20 * C(43, 3) = 20 * 12341 = 246820.
        EXPECT_EQ(tally.counts, (std::array<std::uint64_t, engine::kHitClasses>{1, 6, 252, 13545, 246820}))
            << name;
        // The callback must run once for each counted hit, 260624 times in all, so the listing
        // cannot drift from the tally.
        EXPECT_EQ(listed, 1u + 6 + 252 + 13545 + 246820) << name;
        EXPECT_EQ(tally.facts.tally.valid, 13983816u) << name;
        EXPECT_EQ(tally.facts.tally.invalid, 0u) << name;
    }
}

TEST(FullSpace, EveryNumberAppearsAsOftenAsAnyOther) {
    TemporaryFolder folder;
    writeFullSpace("TODAS.ASC", true);
    writeFullSpace("TODAS.LOT", false);
    for (const char* name : {"TODAS.ASC", "TODAS.LOT"}) {
        const engine::Statistics statistics = engine::statisticsOf(name);
        // A number shares a combination with any five of the other 48: C(48, 5) = 1712304.
        for (int n = 1; n <= 49; ++n)
            EXPECT_EQ(statistics.frequency[static_cast<std::size_t>(n)], 1712304u) << n;
        // C(24, k) * C(25, 6 - k) combinations have k even numbers (2..48); as many have k low ones.
        const std::array<std::uint64_t, 7> byEvens{177100,  1275120, 3491400, 4655200,
                                                   3187800, 1062600, 134596};
        EXPECT_EQ(statistics.byEvens, byEvens) << name;
        EXPECT_EQ(statistics.byLows, byEvens) << name;
        // The ends are 1+2+3+4+5+6 = 21 and 44+45+46+47+48+49 = 279. The mean number is 25, so the
        // mean sum is 6 * 25 = 150, held in hundredths.
        EXPECT_EQ(statistics.lowestSum(), 21) << name;
        EXPECT_EQ(statistics.highestSum(), 279) << name;
        EXPECT_EQ(statistics.meanSumHundredths(), 15000u) << name;
    }
}

TEST(FullSpace, ThePartsJoinedAreTheWholeSpace) {
    TemporaryFolder folder;
    writeFullSpace("TODAS.LOT", false);
    // Checked on the same read: the whole space has no fault.
    const engine::SplitResult result = engine::splitFile("TODAS.LOT", 1'000'000, true);
    ASSERT_FALSE(result.refusal);
    // 13 parts of 1,000,000 combinations, and a last one with the remaining 983,816.
    ASSERT_EQ(result.parts.size(), 14u);
    EXPECT_EQ(result.parts.front(), "TODAS.parte01.LOT");
    EXPECT_EQ(result.parts.back(), "TODAS.parte14.LOT");
    std::ifstream whole("TODAS.LOT", std::ios::binary);
    std::vector<char> expected(std::size_t{1} << 20);
    std::vector<char> got(expected.size());
    for (std::size_t i = 0; i < result.parts.size(); ++i) {
        std::ifstream part(result.parts[i], std::ios::binary);
        std::uint64_t size = 0;
        // The last read of a part comes up short and fails the stream, yet its bytes still count:
        // gcount keeps the loop going for them, and is 0 on the next turn.
        while (part.read(got.data(), static_cast<std::streamsize>(got.size())) || part.gcount() > 0) {
            const auto n = static_cast<std::size_t>(part.gcount());
            // The whole file is read on across the parts, just as many bytes as the part gave, so
            // each part must start where the one before it ended.
            whole.read(expected.data(), static_cast<std::streamsize>(n));
            ASSERT_EQ(static_cast<std::size_t>(whole.gcount()), n);
            ASSERT_TRUE(
                std::equal(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(n), expected.begin()))
                << result.parts[i];
            size += n;
        }
        // A combination takes 24 bytes in this layout: six numbers of two digits, each with its CR
        // LF.
        EXPECT_EQ(size, i + 1 < result.parts.size() ? 24'000'000u : 983'816u * 24) << result.parts[i];
    }
    // The loop compares only as far as the parts reach; this catches bytes of the whole left over
    // after them.
    EXPECT_EQ(whole.peek(), std::char_traits<char>::eof());
}

}  // namespace
}  // namespace vexaro::check::testing
