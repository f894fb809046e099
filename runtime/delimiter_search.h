// Finding where a line or a field ends in a block of bytes, many bytes at a time. Every reader of
// combination files goes through these, so that each byte is looked at once whatever the line ends.
#pragma once

#include <cstddef>

namespace vexaro::runtime {

// Index of the first CR or LF in [data, data + size), or size when there is none.
std::size_t findLineEnd(const char* data, std::size_t size);

// Index of the first comma, CR or LF in [data, data + size), or size when there is none.
std::size_t findFieldEnd(const char* data, std::size_t size);

}  // namespace vexaro::runtime
