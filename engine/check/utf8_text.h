// Reading file names and texts that may or may not be UTF-8, for output that must be UTF-8.
#pragma once

#include <cstddef>
#include <string_view>

namespace vexaro::check {

// Length of the valid UTF-8 sequence at text[i], or 0 when the bytes there are not one.
std::size_t utf8Length(std::string_view text, std::size_t i);

}  // namespace vexaro::check
