/*
 * Runs the check command inside the test process and makes the files it reads. checkBytes writes a
 * file and hands its name to runCheck, which collects both streams and the status in a CheckRun
 * for expectOutput to compare. Single combinations come from their rank through putNumbers, while
 * writeFullSpace counts through them all itself. A relative name lands in the current folder.
 */
#include "tests/check/check_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>
#include <stdexcept>

#include "cli/check_command.h"
#include "engine/check/combination_rank.h"
#include "tests/support/files.h"

namespace vexaro::check::testing {

CheckRun runCheck(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream errors;
    CheckRun run;
    run.status = cli::runCheck(arguments, out, errors);
    run.out = out.str();
    run.errors = errors.str();
    return run;
}

CheckRun checkBytes(const std::string& name, const std::string& bytes,
                    const std::vector<std::string>& options) {
    vexaro::testing::writeFile(name, bytes);
    std::vector<std::string> arguments = options;
    arguments.push_back(name);
    return runCheck(arguments);
}

namespace {

// `step` is the distance between numbers: 2 in a LEGAL line, 4 where CR and LF follow each. Only
// digits are overwritten: with step 4 the sixth number goes to 20 and 21, leaving the line end at
// 22 and 23.
void putNumbers(std::uint32_t rank, char* at, std::size_t step) {
    std::uint8_t numbers[kNumbersPerCombination];
    combinationOfRank(rank, numbers);
    for (int k = 0; k < kNumbersPerCombination; ++k) {
        at[step * k] = static_cast<char>('0' + numbers[k] / 10);
        at[step * k + 1] = static_cast<char>('0' + numbers[k] % 10);
    }
}

}  // namespace

std::string legalLine(std::uint32_t rank) {
    std::string line = "000000000000\r\n";
    putNumbers(rank, line.data(), 2);
    return line;
}

std::string korvalLines(std::uint32_t rank) {
    std::string lines;
    for (int k = 0; k < kNumbersPerCombination; ++k) lines += "00\r\n";
    putNumbers(rank, lines.data(), 4);
    return lines;
}

void writeFullSpace(const std::string& name, bool legal) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    std::vector<char> block;
    block.reserve(std::size_t{1} << 22);
    const auto put = [&](int number, bool lastOfLine) {
        block.push_back(static_cast<char>('0' + number / 10));
        block.push_back(static_cast<char>('0' + number % 10));
        if (!legal || lastOfLine) {
            block.push_back('\r');
            block.push_back('\n');
        }
    };
    // Lexicographic order is rank order.
    int n[6];
    // Each limit leaves room for the larger numbers still to come: 44 can only begin 44 to 49.
    for (n[0] = 1; n[0] <= 44; ++n[0])
        for (n[1] = n[0] + 1; n[1] <= 45; ++n[1])
            for (n[2] = n[1] + 1; n[2] <= 46; ++n[2])
                for (n[3] = n[2] + 1; n[3] <= 47; ++n[3])
                    for (n[4] = n[3] + 1; n[4] <= 48; ++n[4]) {
                        for (n[5] = n[4] + 1; n[5] <= 49; ++n[5]) {
                            for (int k = 0; k < 6; ++k) put(n[k], k == 5);
                        }
                        // Tested once per inner loop, which adds at most 44 combinations of 24
                        // bytes, 1056 in all. The margin of 4096 therefore keeps the block within
                        // its reserved size.
                        if (block.size() >= (std::size_t{1} << 22) - 4096) {
                            out.write(block.data(), static_cast<std::streamsize>(block.size()));
                            block.clear();
                        }
                    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    if (!out) throw std::runtime_error("cannot write " + name);
}

std::vector<std::uint32_t> shuffledRanks(std::uint32_t count, std::uint64_t seed) {
    std::vector<std::uint32_t> ranks(count);
    std::iota(ranks.begin(), ranks.end(), 0u);
    // A seed repeats its order with the same standard library; another library may shuffle
    // differently.
    std::shuffle(ranks.begin(), ranks.end(), std::mt19937_64(seed));
    return ranks;
}

void expectOutput(const CheckRun& run, const std::string& expected) {
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.errors, "");
    // The expected status is read from the expected text, so this suits only runs ending in 0 or
    // 1, not unreadable files or usage errors.
    EXPECT_EQ(run.status, expected.find("ningún fallo") == std::string::npos ? 1 : 0);
}

// GoogleTest names take only letters, digits and underscores: "a-b c" becomes "a_b_c".
// Descriptions that differ only in punctuation would collide.
std::string testNameOf(const char* description) {
    std::string name;
    for (const char* p = description; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

}  // namespace vexaro::check::testing
