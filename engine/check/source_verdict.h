// What is wrong with a file as a source of combinations: the one answer that the window, every
// command of the command-line tool and the check share. One check of the file, in bounded memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/check/findings.h"

namespace vexaro::check {

// Faults the window's box and the command-line refusals name one by one.
inline constexpr std::uint64_t kFaultsNamed = 10;

struct SourceVerdict {
    FileHeading heading;
    CheckSummary summary;
    std::vector<Finding> firstFaults;  // in line order, at most kFaultsNamed; never empty with faults

    std::uint64_t faults() const { return summary.rejectingCount(); }
    std::uint64_t warnings() const { return summary.warningCount(); }
    bool faulty() const { return faults() > 0; }
};

// Checks fileName with the format taken from its first line. Throws runtime::Failure when the
// file cannot be opened or read, or holds no line.
SourceVerdict judgeSource(const std::string& fileName);

// "línea 3: el número 50 está fuera de 1 a 49", as the check words it.
std::string faultLine(const SourceVerdict& verdict, const Finding& finding);

// "2 fallos: 1 número fuera de 1 a 49, 1 línea vacía": the faults by kind, warnings left out.
std::string faultCountsText(const CheckSummary& summary);
// "1 aviso: 1 combinación repetida"; empty without warnings.
std::string warningCountsText(const CheckSummary& summary);

}  // namespace vexaro::check
