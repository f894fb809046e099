/*
 * Checks scanLineEnds against two references: a table of blocks worked out by hand, and a plain
 * byte loop run over random blocks. CR LF, CR alone and LF alone are one line end apiece. A CR
 * that closes a block is open to doubt, since its LF may begin the next one, so lastBlock decides
 * whether it is counted or left unread.
 */
#include "engine/line_end_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vexaro::engine {
namespace {

// used is how many bytes the scan consumed, the last end counted included, and found is how many
// ends lie in them: "ab\r\ncd\r\n" with one wanted gives 4 and 1.
struct ScanCase {
    const char* name;
    std::string bytes;
    std::uint64_t wanted;
    bool lastBlock;
    std::size_t used;
    std::uint64_t found;
};

class LineEndScanCases : public ::testing::TestWithParam<ScanCase> {};

TEST_P(LineEndScanCases, StopsAfterTheLastLineEndWanted) {
    const ScanCase& c = GetParam();
    const LineEndScan scan = scanLineEnds(c.bytes.data(), c.bytes.size(), c.wanted, c.lastBlock);
    EXPECT_EQ(scan.used, c.used) << c.name;
    EXPECT_EQ(scan.found, c.found) << c.name;
}

// No line end in 100 bytes, so a scan has to cross a whole 64-byte stretch without finding one.
const std::string kLong(100, 'x');

// In the last case 63 + 2 + 100 + 1 bytes make the 166 used.
INSTANTIATE_TEST_SUITE_P(
    Blocks, LineEndScanCases,
    ::testing::Values(
        ScanCase{"empty", "", 3, false, 0, 0}, ScanCase{"CR LF is one end", "ab\r\ncd\r\n", 1, false, 4, 1},
        ScanCase{"CR alone and LF alone", "a\rb\nc\r\n", 3, false, 7, 3},
        ScanCase{"fewer ends than wanted: the whole block", "a\nb\nc", 5, false, 5, 2},
        ScanCase{"a CR ending the block waits for the next one", "a\nb\r", 5, false, 3, 1},
        ScanCase{"unless the block is the file's last", "a\nb\r", 5, true, 4, 2},
        ScanCase{"the wanted end just past 64 bytes", kLong.substr(0, 70) + "\n" + kLong, 1, false, 71, 1},
        ScanCase{"a CR LF across the 16th and 17th bytes", std::string(15, 'x') + "\r\nz\n", 1, false, 17, 1},
        ScanCase{"a CR LF across the 64th and 65th bytes", std::string(63, 'x') + "\r\n" + kLong + "\n", 2,
                 false, 166, 2}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The line ends counted one byte at a time: what the wide loops must agree with.
LineEndScan scannedByteByByte(const std::string& bytes, std::uint64_t wanted, bool lastBlock) {
    LineEndScan scan;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool crAtEnd = bytes[i] == '\r' && i + 1 == bytes.size();
        // Returning i leaves the CR unread for the next block: "a\nb\r" gives 3 used and 1 found.
        if (crAtEnd && !lastBlock) return {i, scan.found};
        // In a CR LF pair only the LF counts, so the pair is one end and the scan stops after both
        // bytes.
        const bool ends = bytes[i] == '\n' || (bytes[i] == '\r' && (crAtEnd || bytes[i + 1] != '\n'));
        if (ends && ++scan.found == wanted) return {i + 1, scan.found};
    }
    return {bytes.size(), scan.found};
}

TEST(LineEndScan, AgreesWithAByteByByteCountOnEveryMixOfLineEnds) {
    // The fixed seed repeats the same blocks on each run, so a round that fails can be run again.
    std::mt19937 random(20270103);
    // Half of the alphabet is CR or LF, which makes pairs, runs and lone ends frequent.
    const char alphabet[] = {'\r', '\n', '0', '7'};
    for (int round = 0; round < 400; ++round) {
        std::string bytes(random() % 300, '0');
        for (char& c : bytes) c = alphabet[random() % 4];
        // The last value is the largest a 64-bit count holds: it is out of reach, so the block is
        // scanned to its end.
        for (std::uint64_t wanted : {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{17},
                                     std::uint64_t{40} + random() % 60, ~std::uint64_t{0}}) {
            for (const bool lastBlock : {false, true}) {
                const LineEndScan expected = scannedByteByByte(bytes, wanted, lastBlock);
                const LineEndScan scan = scanLineEnds(bytes.data(), bytes.size(), wanted, lastBlock);
                ASSERT_EQ(scan.used, expected.used) << "round " << round << ", wanted " << wanted;
                ASSERT_EQ(scan.found, expected.found) << "round " << round << ", wanted " << wanted;
            }
        }
    }
}

}  // namespace
}  // namespace vexaro::engine
