// A combination file cut into parts of at most N combinations, for tickets that take only so many
// bets: NOMBRE.parte01.EXT, NOMBRE.parte02.EXT, ... beside the file, each holding the file's own
// bytes (layout, line ends and all), so that the parts joined in order are the file again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/check/source_verdict.h"

namespace vexaro::engine {

// The digits of the part numbers: as many as the number of parts needs, at least two.
int partDigits(std::uint64_t parts);

// "dir/APUESTA.LOT", part 3 of 2 digits: "dir/APUESTA.parte03.LOT"; a name without an extension
// gets ".parte03" at its end.
std::string partName(const std::string& fileName, std::uint64_t part, int digits);

struct SplitResult {
    std::uint64_t combinations = 0;
    std::vector<std::string> parts;  // the names written, in order
    // The verdict that refused the file: set when faults were to refuse it and it has some. Nothing
    // is written then.
    std::optional<check::SourceVerdict> refusal;
};

// Splits the file on one read, whatever the number of parts: the check of the file (when
// refuseFaults) rides on it, every part goes to a temporary file (runtime::OutputGroup), and only once the
// whole file has been read, has not changed meanwhile and has passed are the parts put in place. A refusal,
// or any failure before that, leaves no part and no temporary file. maxPerPart is at least 1. Throws
// runtime::Failure when the file cannot be read or changes while read, a part cannot be written (parts
// already put in place are named), or the file holds no combination.
SplitResult splitFile(const std::string& fileName, std::uint64_t maxPerPart, bool refuseFaults);

}  // namespace vexaro::engine
