// What is wrong with a file as a source of combinations: the one answer that the window, every
// command of the command-line tool and the check share. One check of the file, in bounded memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/check/findings.h"
#include "engine/check/report.h"
#include "runtime/input_file.h"

namespace vexaro::check {

// Faults the window's box and the command-line refusals name one by one.
inline constexpr std::uint64_t kFaultsNamed = 10;

struct SourceVerdict {
    FileHeading heading;
    CheckSummary summary;
    std::vector<Finding> firstFaults;  // in line order, at most kFaultsNamed; never empty with faults
    // The first findings, faults and warnings in line order, as many as the check was asked to
    // list, up to the first repeated combination: its first line is not known in one pass.
    std::vector<Finding> listing;

    std::uint64_t faults() const { return summary.rejectingCount(); }
    std::uint64_t warnings() const { return summary.warningCount(); }
    bool faulty() const { return faults() > 0; }
};

// The verdict on bytes handed over as whoever reads the file gets them, each once and in order:
// one pass, the first faults kept as they come, in memory that does not grow with the file.
class SourceCheck : public runtime::ByteTap {
  public:
    // `listed`: how many findings to keep in the verdict's listing (0: none).
    explicit SourceCheck(const FileHeading& heading, std::uint64_t listed = 0);
    ~SourceCheck() override;
    SourceCheck(const SourceCheck&) = delete;
    SourceCheck& operator=(const SourceCheck&) = delete;

    void take(std::string_view bytes) override;
    // After the last byte.
    SourceVerdict finish();

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The heading of the file as the verification takes it, from the start of its first line; reads
// no further and consumes nothing. Throws runtime::Failure for a file that holds no line.
FileHeading headingOf(runtime::InputFile& input);

// Checks fileName with the format taken from its first line. Throws runtime::Failure when the
// file cannot be opened or read, or holds no line.
SourceVerdict judgeSource(const std::string& fileName);
// The same on a file already open, read from its start to its end, keeping `listed` findings.
SourceVerdict judgeSource(runtime::InputFile& input, std::uint64_t listed = 0);

// Tells report what the check of the file would with at most maxFaults findings listed, from the
// verdict alone, and returns true; false, telling nothing, when its listing falls short of them.
bool reportVerdict(const SourceVerdict& verdict, std::uint64_t maxFaults, Report& report);

// "línea 3: el número 50 está fuera de 1 a 49", as the check words it.
std::string faultLine(const SourceVerdict& verdict, const Finding& finding);

// "2 fallos: 1 número fuera de 1 a 49, 1 línea vacía": the faults by kind, warnings left out.
std::string faultCountsText(const CheckSummary& summary);
// "1 aviso: 1 combinación repetida"; empty without warnings.
std::string warningCountsText(const CheckSummary& summary);

}  // namespace vexaro::check
