// A plain model of the two remedies, the corrected copy and the import of loose text: the whole
// file in one string, cut into lines, each line looked at one character at a time, a std::set for
// the repeats. It shares no code with the engine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexaro::fuzz::model {

struct Remedy {
    bool ok = false;                      // false: nothing written (no combination in the file)
    bool written = false;                 // the output was written
    std::string output;                   // its bytes
    std::vector<std::uint64_t> setAside;  // the first line of each combination left out, in order
};

// The corrected copy: LEGAL when the first line holding more than blanks has more than 3
// characters (or more than longest), else KORVAL; blanks around numbers removed, blank lines
// dropped except inside a KORVAL combination; a combination with a fault is set aside, and with
// dropRepeats one already kept too.
Remedy correctedCopy(std::string_view bytes, bool dropRepeats, std::size_t longest);

// The import: each line, its first `longest` characters without blanks at the ends, read as
// numbers of one or two digits with , ; - / . or blanks between them; six different numbers of
// 1 to 49 give one LEGAL line, and with expand 5 or 7 to 11 different ones every combination.
Remedy importLoose(std::string_view bytes, bool force, bool expand, std::size_t longest);

}  // namespace vexaro::fuzz::model
