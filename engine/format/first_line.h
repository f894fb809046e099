// The two passes of the verification over a file: its first line, and its count of lines that
// hold at least one character. Lines end at CR LF, CR alone or LF alone.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/input_file.h"

namespace vexaro::engine {

struct FirstLine {
    std::string head;      // its first characters, at most kFirstLineKept
    std::uint64_t length;  // its length, or kFirstLineKept + 1 for any longer line
};

// The characters of the first line that are kept. The verification only needs to know whether
// the line is longer than 3.
inline constexpr std::size_t kFirstLineKept = 64;

// Looks at the start of the first line only, so that a huge first line is not read to its end:
// the length of any line longer than kFirstLineKept is given as kFirstLineKept + 1. Consumes
// nothing. Throws Failure for a file without any line.
FirstLine peekFirstLine(runtime::InputFile& input);

// Counts the lines that hold at least one character, reading the file to its end in large blocks.
std::uint64_t countNonEmptyLines(runtime::InputFile& input);

// The count over one block of bytes, given whether the byte before the block ended a line (true
// at the start of a file). Updates that flag for the next block. Exposed for tests.
std::uint64_t countLineEnds(const char* data, std::size_t size, bool& afterLineEnd);

}  // namespace vexaro::engine
