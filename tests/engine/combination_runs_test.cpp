// The readers of draw and stats against each line taken alone: random files of runs that share their
// first five numbers, broken by invalid numbers, other line ends and the read buffer's edges, in both
// layouts; the statistics read by the command and fed in pieces (as they ride on the check's read)
// agree with each other and with the model, and so do the draw's counts and the lines it lists.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/draw_check.h"
#include "engine/statistics.h"
#include "runtime/input_file.h"
#include "tests/support/files.h"

namespace vexaro::engine {
namespace {

using testing::TemporaryFolder;
using testing::writeFile;

struct Model {
    std::vector<std::array<int, 6>> valid;
    std::vector<std::uint64_t> lines;  // the first line of each valid one
    std::uint64_t invalid = 0;
};

std::string twoDigits(int n) {
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

bool validNumbers(const std::array<int, 6>& numbers) {
    std::uint64_t mask = 0;
    for (const int n : numbers) {
        if (n < 1 || n > 49 || (mask >> n & 1) != 0) return false;
        mask |= std::uint64_t{1} << n;
    }
    return true;
}

// A file of runs; the model holds its combinations. In order, the sixths of a run are numbers one
// after another, as a file written in order holds them, from a first one anywhere: past 49 or on
// one of the five they are invalid and break the run.
std::string randomFile(std::mt19937_64& random, bool legal, bool inOrder, std::size_t combinations,
                       Model& model) {
    std::string bytes;
    std::array<int, 6> numbers{};
    std::uint64_t line = 1;
    while (model.valid.size() + model.invalid < combinations) {
        // Now and then only the fifth number changes, as from run to run of a file written in order.
        const int kept = random() % 3 == 0 ? 4 : 0;
        for (int k = kept; k < 5; ++k)
            numbers[static_cast<std::size_t>(k)] = 1 + static_cast<int>(random() % 49);
        if (random() % 9 == 0) numbers[0] = static_cast<int>(random() % 100);  // maybe out of range
        const int run = 1 + static_cast<int>(random() % 14);
        const int firstSixth = inOrder ? 1 + static_cast<int>(random() % 49) : 0;
        for (int i = 0; i < run; ++i) {
            if (inOrder)
                numbers[5] = firstSixth + i;
            else
                numbers[5] = random() % 7 == 0 ? static_cast<int>(random() % 100)
                                               : 1 + static_cast<int>(random() % 49);
            // Mostly CR LF; now and then LF alone, which the readers take the general way.
            const char* end = random() % 23 == 0 ? "\n" : "\r\n";
            if (legal) {
                for (const int n : numbers) bytes += twoDigits(n);
                bytes += end;
            } else {
                for (const int n : numbers) bytes += twoDigits(n) + end;
            }
            if (validNumbers(numbers)) {
                model.valid.push_back(numbers);
                model.lines.push_back(line);
            } else {
                ++model.invalid;
            }
            line += legal ? 1 : 6;
        }
    }
    return bytes;
}

Statistics modelStatistics(const Model& model) {
    Statistics expected;
    for (const auto& numbers : model.valid) {
        int evens = 0;
        int lows = 0;
        int sum = 0;
        for (const int n : numbers) {
            ++expected.frequency[static_cast<std::size_t>(n)];
            evens += n % 2 == 0;
            lows += n <= kHighestLow;
            sum += n;
        }
        ++expected.byEvens[static_cast<std::size_t>(evens)];
        ++expected.byLows[static_cast<std::size_t>(lows)];
        ++expected.bySum[static_cast<std::size_t>(sum)];
    }
    return expected;
}

void expectSameFigures(const Statistics& got, const Statistics& expected, const std::string& what) {
    EXPECT_EQ(got.frequency, expected.frequency) << what;
    EXPECT_EQ(got.byEvens, expected.byEvens) << what;
    EXPECT_EQ(got.byLows, expected.byLows) << what;
    EXPECT_EQ(got.bySum, expected.bySum) << what;
}

TEST(CombinationRuns, TheFiguresAreThoseOfEachCombinationTakenAlone) {
    TemporaryFolder folder;
    std::mt19937_64 random(49);
    Draw draw;
    ASSERT_FALSE(drawProblem("3,11,19,27,38,45", "10", draw));
    for (int round = 0; round < 12; ++round) {
        const bool legal = round % 2 == 0;
        const bool inOrder = round >= 8;
        // The larger files cross the 1 MiB read buffer several times.
        const std::size_t combinations =
            round < 4 || round >= 10 ? 1 + random() % 300 : 200'000 + random() % 1000;
        Model model;
        const std::string bytes = randomFile(random, legal, inOrder, combinations, model);
        const std::string name = legal ? "R.ASC" : "R.LOT";
        writeFile(name, bytes);
        const std::string what = name + " round " + std::to_string(round);

        const Statistics read = statisticsOf(name);
        const Statistics expected = modelStatistics(model);
        EXPECT_EQ(read.combinations(), model.valid.size()) << what;
        EXPECT_EQ(read.facts.tally.invalid, model.invalid) << what;
        expectSameFigures(read, expected, what);

        StatisticsFeed feed(name, legal ? CombinationFormat::Legal : CombinationFormat::Korval);
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t piece = std::min<std::size_t>(bytes.size() - at, 1 + random() % 5000);
            feed.take(std::string_view(bytes).substr(at, piece));
            at += piece;
        }
        const Statistics fed = feed.finish();
        EXPECT_EQ(fed.combinations(), model.valid.size()) << what << " fed";
        EXPECT_EQ(fed.facts.tally.invalid, model.invalid) << what << " fed";
        expectSameFigures(fed, expected, what + " fed");

        std::array<std::uint64_t, kHitClasses> counts{};
        std::string expectedList;  // "line: numbers: class" for each line of 3 hits or more, in order
        for (std::size_t i = 0; i < model.valid.size(); ++i) {
            const auto& numbers = model.valid[i];
            int hits = 0;
            bool complementary = false;
            std::string text;
            for (const int n : numbers) {
                hits += (draw.mask >> n & 1) != 0;
                complementary |= n == 10;
                text += ' ' + twoDigits(n);
            }
            const int hitClass = hits == 6 ? 0 : hits == 5 ? (complementary ? 1 : 2) : hits == 4 ? 3 : 4;
            if (hits < 3) continue;
            ++counts[static_cast<std::size_t>(hitClass)];
            expectedList += std::to_string(model.lines[i]) + ":" + text + ": " +
                            hitClassName(static_cast<HitClass>(hitClass)) + "\n";
        }
        std::uint64_t listed = 0;
        std::string list;
        const DrawTally tally = checkDraw(name, draw, [&](const DrawHit& hit) {
            ++listed;
            list += std::to_string(hit.line) + ": " + combinationText(hit.combination) + ": " +
                    hitClassName(hit.hitClass) + "\n";
        });
        EXPECT_EQ(tally.counts, counts) << what;
        EXPECT_EQ(listed, counts[0] + counts[1] + counts[2] + counts[3] + counts[4]) << what;
        EXPECT_EQ(list, expectedList) << what;
    }
}

// A well-formed LEGAL line that ends its piece exactly: the reader looks at sixteen bytes at a time
// and must not reach past the piece's last byte (each piece is handed over in a buffer of its own
// size, so that AddressSanitizer sees any byte read beyond it).
TEST(CombinationRuns, ALineThatEndsThePieceIsReadWithinIt) {
    const struct {
        std::string bytes;
        std::uint64_t combinations;
    } cases[] = {
        {"031119273845\r\n", 1},
        {"031119273845\r\n031119273846\r\n", 2},
        {"0000000000000000000000000003\r\n031119273845\r\n", 1},
        {"03111927384x\r\n031119273845\r\n", 1},
    };
    for (const auto& c : cases) {
        StatisticsFeed feed("A.ASC", CombinationFormat::Legal);
        const auto piece = std::make_unique<char[]>(c.bytes.size());
        std::memcpy(piece.get(), c.bytes.data(), c.bytes.size());
        feed.take(std::string_view(piece.get(), c.bytes.size()));
        const Statistics fed = feed.finish();
        EXPECT_EQ(fed.combinations(), c.combinations) << c.bytes;
        EXPECT_EQ(fed.frequency[45], 1U) << c.bytes;
    }
}

// Runs of LEGAL lines with one byte changed, at every place and to every kind of byte the line
// test tells apart (a digit at either end of its range, the bytes around them, the line ends, a
// letter, bytes above 127): read whole, the lines are matched sixteen bytes at a time; handed over a
// byte at a time, each goes the general way. Both must give the same figures.
TEST(CombinationRuns, AChangedByteAnywhereGivesTheFiguresOfTheGeneralWay) {
    TemporaryFolder folder;
    const std::string lines =
        "010203040506\r\n010203040507\r\n010203040508\r\n010203040549\r\n"
        "010203041049\r\n011020304008\r\n";
    for (std::size_t at = 0; at < lines.size(); ++at) {
        for (const char byte :
             {'\0', '/', '0', '1', '4', '5', '9', ':', '\r', '\n', 'a', '\x80', '\xB0', '\xFF'}) {
            std::string bytes = lines;
            bytes[at] = byte;
            writeFile("C.ASC", bytes);
            const Statistics read = statisticsOf("C.ASC");
            // A first line of 3 characters or fewer makes it a KORVAL file.
            StatisticsFeed feed("C.ASC", read.facts.format);
            for (const char c : bytes) feed.take(std::string_view(&c, 1));
            const Statistics fed = feed.finish();
            const std::string what = "byte " + std::to_string(at) + " as " + std::to_string(byte & 0xFF);
            EXPECT_EQ(read.combinations(), fed.combinations()) << what;
            EXPECT_EQ(read.facts.tally.invalid, fed.facts.tally.invalid) << what;
            EXPECT_EQ(read.facts.tally.firstInvalidLine, fed.facts.tally.firstInvalidLine) << what;
            expectSameFigures(read, fed, what);
        }
    }
}

}  // namespace
}  // namespace vexaro::engine
