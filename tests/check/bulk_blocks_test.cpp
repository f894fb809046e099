// The first pass takes runs of well-formed combinations in blocks, with shortcuts for a combination
// that follows the one before it. Read a few bytes at a time, the same file goes line by line the
// general way; both must give the same output byte for byte, whatever breaks a block where.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/check/block_scan.h"
#include "engine/check/combination_rank.h"
#include "runtime/system_calls.h"
#include "tests/check/check_runs.h"
#include "tests/support/failing_calls.h"
#include "tests/support/files.h"

namespace vexaro::check::testing {
namespace {

using vexaro::testing::FailingCalls;
using vexaro::testing::TemporaryFolder;

// 48 combinations in order from one of these ranks, each with a block where numbers before the
// sixth change: from 01 02 03 04 05 36 the fifth (01 02 03 04 06 07 after 01 02 03 04 05 49),
// "09" runs into "10", and the ranks cross a word of 64 seen bits; from 01 02 03 46 47 48 the third;
// from 01 44 45 46 47 48 the first; from the last 20 of the space, 44 45 46 47 48 49 is followed by
// 01 02 03 04 05 06, which comes first, not next. Or in no order: ranks 1000 apart, shuffled, so
// that no unit follows another and blocks after the first are taken without their look.
struct Order {
    const char* name;
    std::uint32_t firstRank;
    bool shuffled;
};
constexpr Order kOrders[] = {
    {"from 30", 30, false},
    {"from 15159", 15'159, false},
    {"from 1712283", 1'712'283, false},
    {"from the last 20", kCombinationCount - 20, false},
    {"in no order", 0, true},
};
constexpr std::size_t kUnits = 48;

std::vector<std::uint32_t> ranksOf(const Order& order) {
    std::vector<std::uint32_t> ranks;
    if (order.shuffled) {
        for (const std::uint32_t k : shuffledRanks(kUnits, 3)) ranks.push_back(k * 1000);
    } else {
        for (std::uint32_t k = 0; k < kUnits; ++k) ranks.push_back((order.firstRank + k) % kCombinationCount);
    }
    return ranks;
}

// Stands for a CR LF that a file of LF or CR alone keeps.
constexpr char kKeptCrLf = '\x01';

struct Change {
    const char* name;
    // Edits the combination at index of the units (LEGAL lines or KORVAL groups, CR LF ended).
    void (*apply)(std::vector<std::string>& units, std::size_t index);
};

// The digits of unit i, as LEGAL or KORVAL writes them: number k at place k * step.
char& digit(std::string& unit, std::size_t number, std::size_t which) {
    const std::size_t step = unit.size() == 14 ? 2 : 4;
    return unit[number * step + which];
}

const Change
    kChanges[] =
        {
            {"none", [](std::vector<std::string>&, std::size_t) {}},
            {"repeat of the one before",
             [](std::vector<std::string>& units, std::size_t i) { units[i] = units[i == 0 ? 1 : i - 1]; }},
            {"repeat of the first",
             [](std::vector<std::string>& units, std::size_t i) { units[i] = units[0]; }},
            {"swapped with the next",
             [](std::vector<std::string>& units, std::size_t i) {
                 std::swap(units[i], units[(i + 1) % units.size()]);
             }},
            {"sixth number 50",
             [](std::vector<std::string>& units, std::size_t i) {
                 digit(units[i], 5, 0) = '5';
                 digit(units[i], 5, 1) = '0';
             }},
            {"sixth number 00",
             [](std::vector<std::string>& units, std::size_t i) {
                 digit(units[i], 5, 0) = '0';
                 digit(units[i], 5, 1) = '0';
             }},
            {"50 after 49 with the same first five",
             [](std::vector<std::string>& units, std::size_t i) {
                 const std::size_t j = i == 0 ? 1 : i;
                 digit(units[j - 1], 5, 0) = '4';
                 digit(units[j - 1], 5, 1) = '9';
                 units[j] = units[j - 1];
                 digit(units[j], 5, 0) = '5';
                 digit(units[j], 5, 1) = '0';
             }},
            {"sixth number one less",
             [](std::vector<std::string>& units, std::size_t i) {
                 const int sixth = (digit(units[i], 5, 0) - '0') * 10 + digit(units[i], 5, 1) - '0' - 1;
                 digit(units[i], 5, 0) = static_cast<char>('0' + sixth / 10);
                 digit(units[i], 5, 1) = static_cast<char>('0' + sixth % 10);
             }},
            {"fifth number one more",
             [](std::vector<std::string>& units, std::size_t i) {
                 const int fifth = (digit(units[i], 4, 0) - '0') * 10 + digit(units[i], 4, 1) - '0' + 1;
                 digit(units[i], 4, 0) = static_cast<char>('0' + fifth / 10);
                 digit(units[i], 4, 1) = static_cast<char>('0' + fifth % 10);
             }},
            {"ones digit a colon",
             [](std::vector<std::string>& units, std::size_t i) { digit(units[i], 5, 1) = ':'; }},
            {"a byte 0xFF for the first tens digit",
             [](std::vector<std::string>& units, std::size_t i) { digit(units[i], 0, 0) = '\xff'; }},
            {"tens digit 9 in the first number",
             [](std::vector<std::string>& units, std::size_t i) { digit(units[i], 0, 0) = '9'; }},
            {"a number twice",
             [](std::vector<std::string>& units, std::size_t i) {
                 digit(units[i], 1, 0) = digit(units[i], 0, 0);
                 digit(units[i], 1, 1) = digit(units[i], 0, 1);
             }},
            {"numbers out of order",
             [](std::vector<std::string>& units, std::size_t i) {
                 std::swap(digit(units[i], 2, 0), digit(units[i], 3, 0));
                 std::swap(digit(units[i], 2, 1), digit(units[i], 3, 1));
             }},
            {"a letter", [](std::vector<std::string>& units, std::size_t i) { digit(units[i], 4, 1) = 'x'; }},
            {"an empty line before",
             [](std::vector<std::string>& units, std::size_t i) { units[i] = "\r\n" + units[i]; }},
            {"LF alone at its end",
             [](std::vector<std::string>& units, std::size_t i) { units[i].erase(units[i].size() - 2, 1); }},
            {"CR alone at its end",
             [](std::vector<std::string>& units, std::size_t i) { units[i].erase(units[i].size() - 1); }},
            {"CR LF at its end in a file of LF or CR alone",
             [](std::vector<std::string>& units, std::size_t i) {
                 units[i].erase(units[i].size() - 2);
                 units[i] += kKeptCrLf;
             }},
};

// Every CR LF of bytes made end, but for a CR alone or a LF alone a change put there: those are
// kept as they are, so the file mixes line ends where the change says; kKeptCrLf is a CR LF.
std::string withLineEnds(const std::vector<std::string>& units, const char* end) {
    std::string out;
    for (const std::string& unit : units) {
        for (std::size_t i = 0; i < unit.size(); ++i) {
            if (unit[i] == kKeptCrLf) {
                out += "\r\n";
            } else if (unit[i] == '\r' && i + 1 < unit.size() && unit[i + 1] == '\n') {
                out += end;
                ++i;
            } else {
                out += unit[i];
            }
        }
    }
    return out;
}

// Blocks looked at 16 bytes at a time, or 32 where the processor can.
void expectBlocksAgree() {
    TemporaryFolder folder;
    const struct {
        const char* name;
        bool legal;
        const char* end;
    } kLayouts[] = {
        {"B.ASC", true, "\r\n"},  {"B-LF.ASC", true, "\n"},  {"B-CR.ASC", true, "\r"},
        {"B.LOT", false, "\r\n"}, {"B-LF.LOT", false, "\n"}, {"B-CR.LOT", false, "\r"},
    };
    for (const auto& layout : kLayouts) {
        for (const Order& order : kOrders) {
            std::vector<std::string> plain;
            for (const std::uint32_t rank : ranksOf(order))
                plain.push_back(layout.legal ? legalLine(rank) : korvalLines(rank));
            for (const Change& change : kChanges) {
                for (const std::size_t at : {0, 1, 7, 14, 15, 16, 17, 31, 32, 33, 47}) {
                    std::vector<std::string> units = plain;
                    change.apply(units, at);
                    // A file of LF or CR alone starts with a CR LF line, so that its first line of
                    // the other kind comes after it and the runs after that are taken in bulk, in
                    // blocks that end at units 17 and 33.
                    const std::string bytes =
                        std::string(layout.end) == "\r\n"
                            ? withLineEnds(units, "\r\n")
                            : withLineEnds({units[0]}, "\r\n") +
                                  withLineEnds(std::vector<std::string>(units.begin() + 1, units.end()),
                                               layout.end);
                    const CheckRun whole = checkBytes(layout.name, bytes);
                    FailingCalls calls;
                    calls.readPiece = 13;  // fewer than any bulk load needs: every line the general way
                    runtime::ScopedSystemCalls scoped(calls);
                    const CheckRun lineByLine = runCheck({layout.name});
                    EXPECT_EQ(whole.out, lineByLine.out)
                        << layout.name << " " << order.name << ", " << change.name << " at " << at;
                    EXPECT_EQ(whole.status, lineByLine.status)
                        << layout.name << " " << order.name << ", " << change.name << " at " << at;
                }
            }
        }
    }
}

TEST(BulkBlocks, BlocksAgreeWithTheLineByLineWayWhereverTheyBreak) {
#if defined(__SSE2__)
    bool& wide = bulk::wideScans();
    const bool available = wide;
    for (const bool scanWide : {false, true}) {
        if (scanWide && !available) continue;
        wide = scanWide;
        SCOPED_TRACE(scanWide ? "32 bytes at a time" : "16 bytes at a time");
        expectBlocksAgree();
    }
    wide = available;
#else
    expectBlocksAgree();
#endif
}

}  // namespace
}  // namespace vexaro::check::testing
