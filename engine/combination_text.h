// The six texts of the last combination a conversion handled, taken from the output it wrote.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vexaro::engine {

using CombinationTexts = std::array<std::string, 6>;
using PieceLengths = std::array<std::size_t, 6>;

// Splits the end of `written` into six pieces of the given lengths, each followed by `gap` bytes
// (the line end that the writer put after it, or nothing).
CombinationTexts lastPieces(std::string_view written, const PieceLengths& lengths, std::size_t gap);

}  // namespace vexaro::engine
