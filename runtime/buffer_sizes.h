// The sizes of the file buffers. The normal build reads and writes 1 MiB at a time; a build with
// VEXARO_SMALL_BUFFERS (for fuzzing and for the tests of the buffer edges) uses tiny buffers, so
// that every line and field of a small file crosses them.
#pragma once

#include <cstddef>

namespace vexaro::runtime::buffer_sizes {

#ifdef VEXARO_SMALL_BUFFERS
// 128 is the least the readers allow: the verification looks at the first 65 bytes at once.
inline constexpr std::size_t kInput = 128;
inline constexpr std::size_t kOutput = 64;
// A line of six fields of the longest kind must fit the output buffer: 6 * 8 + 2 <= 64.
inline constexpr std::size_t kLongestField = 8;
#else
inline constexpr std::size_t kInput = std::size_t{1} << 20;
inline constexpr std::size_t kOutput = std::size_t{1} << 20;
// A KORVAL field longer than this cannot be a number of a combination.
inline constexpr std::size_t kLongestField = std::size_t{64} * 1024;
#endif

}  // namespace vexaro::runtime::buffer_sizes
