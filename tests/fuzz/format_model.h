// A small model of the two file formats, the verification and the two conversions, kept as plain
// as it can be: the whole file in one string, cut into lines and fields one character at a time,
// without the engine's buffers or bulk paths. A KORVAL file holds a number a field (a field ends
// at a comma or a line end), a LEGAL file a combination of twelve characters a line. The fuzz
// targets compare the engine's results with it byte for byte.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexaro::fuzz::model {

// The lines of a file, each without its line end: CR LF, CR alone or LF alone end a line, and a
// final line end leaves no empty line behind it.
std::vector<std::string_view> linesOf(std::string_view bytes);

// Every reader sets a leading UTF-8 byte-order mark aside.
std::string_view withoutMark(std::string_view bytes);

struct Conversion {
    bool ok = false;
    std::string failure;              // the user's message when not ok
    std::string output;               // the new file's bytes when ok
    bool wroteAny = false;            // some combination was written
    std::array<std::string, 6> last;  // the six texts of the last one written
};

// KORVAL to LEGAL: groups of six fields, a field ended by a comma or a line end, blanks before
// it skipped and after it dropped; the first five read as numbers where they are one; a text of
// one character gets a leading "0". maxField is the reader's longest field.
Conversion korvalToLegal(const std::string& name, std::string_view bytes, std::size_t maxField);

// LEGAL to KORVAL: every line gives six lines, the pieces at characters 1, 3, 5, 7, 9 and 11.
Conversion legalToKorval(std::string_view bytes);

struct Verification {
    bool ok = false;
    std::string failure;
    bool legal = false;
    std::int64_t count = 0;
    std::string label2;
    std::string label3;     // as for a file without faults
    std::string firstLine;  // the line the format is read from, its first 64 characters
};

// A byte-order mark first is set aside (the mark alone is an empty file). The first line that
// holds characters, past empty ones as far as the reader looks, longer than 3 characters: LEGAL;
// the count is the non-empty lines, divided by 6 and rounded half to even for KORVAL.
Verification verify(const std::string& name, std::string_view bytes);

}  // namespace vexaro::fuzz::model
