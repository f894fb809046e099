// The verification's look at a file's first line. Lines end at CR LF, CR alone or LF alone; the
// count of the lines that hold characters comes from the check's tallies. A UTF-8 byte-order mark
// at the start (EF BB BF, as Notepad's "UTF-8 con BOM" writes) is set aside by every reader: it is
// no character of the first line, and a file of the mark alone is an empty file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/input_file.h"

namespace vexaro::engine {

struct FirstLine {
    std::string head;      // its first characters, at most kFirstLineKept
    std::uint64_t length;  // its length, or kFirstLineKept + 1 for any longer line
    // The line looked at: the first that holds characters. Empty lines before it are passed over
    // (within kBlankLinesLooked bytes), so that an empty first line does not make a LEGAL file
    // KORVAL; when none is found there, the first line, empty.
    std::uint64_t number = 1;
    bool byteOrderMark = false;  // the file starts with the mark, which is not part of head
};

inline constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
inline constexpr std::size_t kByteOrderMarkSize = 3;
// How far past empty lines the first line is looked for.
inline constexpr std::size_t kBlankLinesLooked = 4096;

// Consumes the mark at the start of input, if there is one; true when there was.
bool skipByteOrderMark(runtime::InputFile& input);

// The characters of the first line that are kept. The verification only needs to know whether
// the line is longer than 3.
inline constexpr std::size_t kFirstLineKept = 64;

// Looks at the start of the first line only, so that a huge first line is not read to its end:
// the length of any line longer than kFirstLineKept is given as kFirstLineKept + 1. Consumes
// nothing. Throws Failure for a file without any line (nothing, or the mark alone).
FirstLine peekFirstLine(runtime::InputFile& input);

namespace texts {
// The failure of a file without any line.
std::string emptyFile(std::string_view fileName);
}  // namespace texts

}  // namespace vexaro::engine
