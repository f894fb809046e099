/*
 * Writes small files of combinations, runs statisticsOf on them and compares the result with
 * totals worked out by hand. One test gives the same three combinations in both formats and
 * expects equal statistics from each. The other gives a long run of lines that differ only in
 * their last number, then breaks the run.
 */
#include "engine/statistics.h"

#include <gtest/gtest.h>

#include "tests/support/files.h"

namespace vexaro::engine {
namespace {

using testing::TemporaryFolder;
using testing::writeFile;

TEST(Statistics, CountsEachNumberTheSplitsAndTheSums) {
    TemporaryFolder folder;
    const struct {
        const char* what;
        const char* name;
        std::string bytes;
    } cases[] = {
        {"LEGAL", "A.ASC", "010203040506\r\n010203040507\r\n484746454443\r\n24252627282930\r\n"},
        {"KORVAL", "A.LOT",
         "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n1\r\n2\r\n3\r\n4\r\n5\r\n7\r\n48\n47\n46\n45\n44\n43\n"},
    };
    for (const auto& c : cases) {
        writeFile(c.name, c.bytes);
        const Statistics statistics = statisticsOf(c.name);
        // The index is the number itself, so slot 0 stays zero, and comparing whole arrays also
        // catches a count in a wrong slot.
        std::array<std::uint64_t, kHighestNumber + 1> frequency{};
        for (int n : {1, 2, 3, 4, 5}) frequency[static_cast<std::size_t>(n)] = 2;
        for (int n : {6, 7, 43, 44, 45, 46, 47, 48}) frequency[static_cast<std::size_t>(n)] = 1;
        EXPECT_EQ(statistics.frequency, frequency) << c.what;
        EXPECT_EQ(statistics.combinations(), 3u) << c.what;
        // 01..06: 3 even; 01..05 07: 2 even; 43..48: 3 even.
        EXPECT_EQ(statistics.byEvens, (std::array<std::uint64_t, 7>{0, 0, 1, 2, 0, 0, 0})) << c.what;
        // The index is how many low numbers a combination holds: six for the two that start with
        // 01, none for 43 to 48.
        EXPECT_EQ(statistics.byLows, (std::array<std::uint64_t, 7>{1, 0, 0, 0, 0, 0, 2})) << c.what;
        EXPECT_EQ(statistics.lowestSum(), 21) << c.what;
        EXPECT_EQ(statistics.highestSum(), 273) << c.what;
        EXPECT_EQ(statistics.bySum[21] + statistics.bySum[22] + statistics.bySum[273], 3u) << c.what;
        EXPECT_EQ(statistics.meanSumHundredths(), 10533u) << c.what;  // (21 + 22 + 273) / 3
        // The LEGAL line of 14 digits is not a combination.
        EXPECT_EQ(statistics.facts.tally.invalid, c.what == std::string("LEGAL") ? 1u : 0u) << c.what;
    }
}

TEST(Statistics, RunsOfTheSameFirstFiveNumbersAddUpAsSingleLines) {
    TemporaryFolder folder;
    // Runs broken by an invalid line, by a line that is not a CR LF line, and at the buffer's end.
    std::string bytes;
    for (int last = 6; last <= 49; ++last)
        bytes += "0102030405" + std::to_string(last / 10) + std::to_string(last % 10) + "\r\n";
    // The 99 is out of range and makes the one invalid line. The LF line still counts, so the
    // total is 44 + 2 = 46.
    bytes += "010203040599\r\n010203040506\n010203040507\r\n";
    writeFile("R.ASC", bytes);
    const Statistics statistics = statisticsOf("R.ASC");
    EXPECT_EQ(statistics.combinations(), 46u);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(statistics.frequency[static_cast<std::size_t>(n)], 46u) << n;
    EXPECT_EQ(statistics.frequency[6], 2u);
    EXPECT_EQ(statistics.frequency[7], 2u);
    EXPECT_EQ(statistics.frequency[49], 1u);
    std::uint64_t evens = 0;
    // Weighting each slot by its index turns counts of combinations into a count of even numbers,
    // here 92 + 22 + 1 = 115.
    for (std::size_t k = 0; k <= 6; ++k) evens += statistics.byEvens[k] * k;
    EXPECT_EQ(evens, 46u * 2 + 22 + 1);  // 02 04 each time; the even sixths: 22 of 6..49, and 06 once more
    EXPECT_EQ(statistics.facts.tally.invalid, 1u);
}

}  // namespace
}  // namespace vexaro::engine
