// The verification's look at a file's first line. Lines end at CR LF, CR alone or LF alone; the
// count of the lines that hold characters comes from the check's tallies.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

namespace texts {
// The failure of a file without any line.
std::string emptyFile(std::string_view fileName);
}  // namespace texts

}  // namespace vexaro::engine
