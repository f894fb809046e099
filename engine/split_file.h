// A combination file cut into parts of at most N combinations, for tickets that take only so many
// bets: NOMBRE.parte01.EXT, NOMBRE.parte02.EXT, ... beside the file, each holding the file's own
// bytes (layout, line ends and all), so that the parts joined in order are the file again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/format/combination_format.h"

namespace vexaro::engine {

// The digits of the part numbers: as many as the number of parts needs, at least two.
int partDigits(std::uint64_t parts);

// "dir/APUESTA.LOT", part 3 of 2 digits: "dir/APUESTA.parte03.LOT"; a name without an extension
// gets ".parte03" at its end.
std::string partName(const std::string& fileName, std::uint64_t part, int digits);

// Lines and combinations counted as the splitter cuts them: lines end at CR LF, CR alone or LF
// alone, and a last line without its end counts too.
std::uint64_t countLines(const std::string& fileName);

struct SplitResult {
    std::uint64_t combinations = 0;
    std::vector<std::string> parts;  // the names written, in order
};

// Writes the parts, each through a temporary file renamed when whole. combinations is how many the
// file holds when the caller knows it already (from a check of the file); otherwise the file is
// counted first. maxPerPart is at least 1. Throws runtime::Failure when the file cannot be read or
// a part cannot be written (the parts before it stay written, and the message names them), or
// when the file holds no combination.
SplitResult splitFile(const std::string& fileName, CombinationFormat format, std::uint64_t maxPerPart,
                      std::optional<std::uint64_t> combinations = std::nullopt);

}  // namespace vexaro::engine
