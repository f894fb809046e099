// The Spanish texts of the check: the format line, one sentence per fault, the notes and the
// summary line. Every text is the part after "FILE:LINE: " or "FILE: ".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/check/findings.h"

namespace vexaro::check::texts {

std::string_view formatName(FileFormat format);
std::string formatLine(const FileHeading& heading);
std::string findingText(FileFormat format, const Finding& finding);

struct Note {
    std::uint64_t line;  // 0: about the whole file
    std::string_view kind;
    std::string text;
};
// The notes of a file, in line order.
std::vector<Note> notes(const CheckSummary& summary);

// "250 fallos más sin listar (--max-faults 100)"; empty when every fault was listed.
std::string unlistedText(const CheckSummary& summary);
std::string summaryText(const CheckSummary& summary);

}  // namespace vexaro::check::texts
