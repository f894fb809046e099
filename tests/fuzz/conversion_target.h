// The body of both conversion targets: converts the fuzz input as the window does, under whole
// reads, under the input's own read sizes, EINTR and short writes, and with one call failing, and
// compares each run with the model: the new file's bytes, what the old target and the folder
// hold, the message on failure, the last combination kept in FormState.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vexaro::fuzz {

enum class Direction { ToLegal, ToKorval };

void fuzzConversion(Direction direction, const std::uint8_t* data, std::size_t size);

}  // namespace vexaro::fuzz
