// The checks on the numbers of a combination, the same for both layouts: each number in 1 to 49,
// no number twice, the numbers in ascending order (a note only), and no combination twice in the
// file. LEGAL numbers stand in one line at columns 1, 3, ..., 11; KORVAL numbers on six lines.
#pragma once

#include <cstdint>

#include "engine/check/combination_log.h"
#include "engine/check/findings.h"

namespace vexaro::check {

enum class Pass { First, Second };

class CombinationCheck {
  public:
    CombinationCheck(FileFormat format, Pass pass, CombinationLog& log, CombinationTally& tally)
        : format_(format), pass_(pass), log_(log), tally_(tally) {}

    // Checks six numbers (each 0 to 99, as two digits read) of a combination whose lines are well
    // formed; returns true when it has no fault. Counts it among those without fault then.
    bool complete(const std::uint8_t* values, std::uint64_t firstLine, FindingSink& sink) {
        std::uint64_t seen = 0;
        bool inRange = true;
        for (int k = 0; k < kNumbersPerCombination; ++k) {
            inRange &= static_cast<std::uint8_t>(values[k] - 1) < kHighestNumber;
            seen |= std::uint64_t{1} << (values[k] & 63);
        }
        if (!inRange || __builtin_popcountll(seen) != kNumbersPerCombination) {
            numbers(values, (1u << kNumbersPerCombination) - 1, firstLine, sink);
            return false;
        }
        return valid(values, firstLine, sink);
    }

    // The general case: present has bit k set when number k was read (KORVAL lines may be empty or
    // malformed). Reports each number out of range and each repeated one; a combination with every
    // number present and no fault goes on to the order and repeat checks. Returns true when the
    // combination has no fault.
    bool numbers(const std::uint8_t* values, unsigned present, std::uint64_t firstLine, FindingSink& sink);

  private:
    bool valid(const std::uint8_t* values, std::uint64_t firstLine, FindingSink& sink);
    Finding at(FaultKind kind, std::uint64_t firstLine, int index) const;

    FileFormat format_;
    Pass pass_;
    CombinationLog& log_;
    CombinationTally& tally_;
};

}  // namespace vexaro::check
