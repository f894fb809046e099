// Running "vexaro-cli check" in tests, and the combination files the tests are made of.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexaro::check::testing {

struct CheckRun {
    std::string out;
    std::string errors;
    int status = -1;
};

// Runs "vexaro-cli check ARGUMENTS..." in the current folder.
CheckRun runCheck(const std::vector<std::string>& arguments);

// Writes bytes to name in the current folder, then runs the check on it, the options first.
CheckRun checkBytes(const std::string& name, const std::string& bytes,
                    const std::vector<std::string>& options = {});

// The whole output expected of a run, with nothing on standard error and the status that goes
// with it: 1 when the summary reports faults, 0 when it says "ningún fallo".
void expectOutput(const CheckRun& run, const std::string& expected);

// A case's description as a test name: letters and digits kept, anything else an underscore.
std::string testNameOf(const char* description);

// The combination of that rank (0 is 01 02 03 04 05 06) as a LEGAL line and as KORVAL lines,
// ended by CR LF.
std::string legalLine(std::uint32_t rank);
std::string korvalLines(std::uint32_t rank);

// Every combination, in rank order, written to name in that layout.
void writeFullSpace(const std::string& name, bool legal);

// The ranks 0..count-1 in an order shuffled with that seed.
std::vector<std::uint32_t> shuffledRanks(std::uint32_t count, std::uint64_t seed);

}  // namespace vexaro::check::testing
