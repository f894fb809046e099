// The Spanish texts of the check: the format line, one sentence per fault, the notes and the
// summary line. Every text is the part after "FILE:LINE: " or "FILE: ".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/check/findings.h"

namespace vexaro::check::texts {

std::string formatLine(const FileHeading& heading);
std::string findingText(FileFormat format, const Finding& finding);

struct Note {
    std::uint64_t line;  // 0: about the whole file
    std::string_view kind;
    std::string text;
};
// The notes of a file, in line order. In LEGAL the mark and the line ends are faults, not notes.
std::vector<Note> notes(const CheckSummary& summary, FileFormat format);

// The findings counted but not listed, faults and warnings apart.
std::uint64_t unlistedFaults(const CheckSummary& summary);
std::uint64_t unlistedWarnings(const CheckSummary& summary);
// "250 fallos y 3 avisos más sin listar (--max-faults 100)"; empty when everything was listed.
std::string unlistedText(const CheckSummary& summary);
// "2 fallos: 1 número fuera de 1 a 49, 1 línea vacía": the findings of one severity by kind, in
// the table's order; empty when there are none.
std::string countsOf(const CheckSummary& summary, Severity severity);
std::string summaryText(const CheckSummary& summary);

// The kinds of faults, then of warnings, then the notes, as the help lists them, one item a line
// (wrapped to `width` columns): what every document that names them takes from the table.
std::string kindsHelp(std::size_t width);

}  // namespace vexaro::check::texts
