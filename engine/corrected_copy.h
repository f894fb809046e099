// The corrected copy of a combination file: the file's own format written exactly (LEGAL lines of
// 12 digits, KORVAL numbers of 2 digits, CR LF, no byte-order mark, no blank lines, no blanks
// around a number), every combination the check finds no fault in kept in its place and order.
// A combination with a fault is never mended, since that would mean guessing a number: it is set
// aside, with its line, its text and the check's reason, in a list beside the copy.
#pragma once

#include <cstdint>
#include <string>

#include "engine/format/combination_format.h"

namespace vexaro::engine {

// "SORTEO.ASC" -> "SORTEO.corregido.ASC"; a name without extension gets ".corregido" at its end.
std::string correctedCopyName(const std::string& fileName);
// "SORTEO.ASC" -> "SORTEO.rechazadas.txt".
std::string setAsideListName(const std::string& fileName);

struct CorrectionOptions {
    bool dropRepeats = false;  // a combination already met is set aside too (an administration
                               // takes a repeat as a separate bet, so it is kept by default)
};

struct CorrectionResult {
    CombinationFormat format = CombinationFormat::Legal;
    std::string copyName;
    std::string setAsideName;  // empty when nothing was set aside, and nothing written there
    std::uint64_t read = 0;    // combinations read, blank lines between them not counted
    std::uint64_t kept = 0;
    std::uint64_t setAside = 0;
};

// Writes the corrected copy of fileName, and the list of what was set aside when anything was,
// each by temporary file and rename. The format is the one the first line that holds more than
// blanks shows (more than 3 characters: LEGAL). Throws runtime::Failure when the file cannot be
// read, holds no combination at all, or an output cannot be written; nothing is left then.
CorrectionResult writeCorrectedCopy(const std::string& fileName, const CorrectionOptions& options);

}  // namespace vexaro::engine
