// The strict check of one combination file: its format taken as the verification takes it (or as
// chosen), then one streaming pass that finds every fault and counts everything. A second pass
// runs only when the listing needs it: to name the first line of repeated combinations, or to
// list more faults than the first pass keeps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/check/findings.h"
#include "engine/check/report.h"
#include "runtime/input_file.h"

namespace vexaro::check {

struct CheckOptions {
    std::optional<FileFormat> format;  // empty: by the first line, longer than 3 characters for LEGAL
    std::uint64_t maxFaults = 100;     // findings listed per file; the summary counts them all
    bool listWarnings = true;          // false: only faults are listed (and capped), warnings counted
    // What the name may open: the command line's check takes "-" for standard input; the window
    // and the conversions open a file of that name.
    runtime::InputFile::Accept accept = runtime::InputFile::Accept::StandardInputToo;
    // Hears every byte of the check's one whole read of the file, after the report has begun: what
    // else is worked out from the file rides on it.
    runtime::ByteTap* tap = nullptr;
};

// Checks fileName, telling report; returns the summary. Throws runtime::Failure when the file
// cannot be opened or read, or holds no line at all (then report has begun or not).
CheckSummary checkFile(const std::string& fileName, const CheckOptions& options, Report& report);

}  // namespace vexaro::check
