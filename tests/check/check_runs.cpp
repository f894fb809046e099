#include "tests/check/check_runs.h"

#include <algorithm>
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
    std::string block;
    for (std::uint32_t rank = 0; rank < kCombinationCount; ++rank) {
        block += legal ? legalLine(rank) : korvalLines(rank);
        if (block.size() >= (1u << 22)) {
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
    std::shuffle(ranks.begin(), ranks.end(), std::mt19937_64(seed));
    return ranks;
}

}  // namespace vexaro::check::testing
