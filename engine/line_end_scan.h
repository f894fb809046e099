// The line ends a split cuts at: CR LF, CR alone or LF alone, found in large blocks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vexaro::engine {

struct LineEndScan {
    std::size_t used = 0;     // bytes done with: through the last line end wanted, or the whole block
    std::uint64_t found = 0;  // line ends among them
};

// Finds up to `wanted` line ends at the start of the block. A CR on its last byte is left for the
// next block, which tells CR LF from CR alone, unless this block is the file's last.
LineEndScan scanLineEnds(const char* data, std::size_t size, std::uint64_t wanted, bool lastBlock);

// Enough bytes to see a CR and the byte after it.
inline constexpr std::size_t kLineEndAhead = 2;

}  // namespace vexaro::engine
