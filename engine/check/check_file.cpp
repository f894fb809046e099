#include "engine/check/check_file.h"

#include <algorithm>
#include <vector>

#include "engine/check/combination_check.h"
#include "engine/check/combination_log.h"
#include "engine/check/korval_rules.h"
#include "engine/check/legal_rules.h"
#include "engine/check/line_scanner.h"
#include "engine/format/first_line.h"
#include "engine/format/recognition.h"
#include "runtime/input_file.h"

namespace vexaro::check {

namespace {

// The first pass keeps at most this many faults for the listing; beyond, a second pass lists them.
#ifdef VEXARO_SMALL_BUFFERS
constexpr std::uint64_t kFaultsKept = 4;  // so that small files reach the second pass too
#else
constexpr std::uint64_t kFaultsKept = 4096;
#endif

// First pass: counts every fault by kind and keeps the first ones. A repeated combination's first
// line is not known yet, so repeats are only counted, and the line of the first one noted.
bool isFault(const Finding& finding) {
    return rowOf(finding.kind).severity == Severity::Fault;
}

class CountingSink : public FindingSink {
  public:
    CountingSink(std::array<std::uint64_t, kFaultKindCount>& counts, std::uint64_t keep, bool warningsToo)
        : counts_(counts), keep_(keep), warningsToo_(warningsToo) {}

    void add(const Finding& finding) override {
        ++counts_[static_cast<std::size_t>(finding.kind)];
        if (!warningsToo_ && !isFault(finding)) return;
        if (finding.kind == FaultKind::CombinationRepeated) {
            if (firstRepeatLine_ == 0) firstRepeatLine_ = finding.line;
            return;
        }
        if (kept_.size() < keep_) kept_.push_back(finding);
    }

    // The kept faults that come before the first repeat: these are the listing's start.
    std::uint64_t usable() const {
        if (firstRepeatLine_ == 0) return kept_.size();
        const auto end = std::find_if(kept_.begin(), kept_.end(), [&](const Finding& finding) {
            return finding.line >= firstRepeatLine_;
        });
        return static_cast<std::uint64_t>(end - kept_.begin());
    }

    const std::vector<Finding>& kept() const { return kept_; }

  private:
    std::array<std::uint64_t, kFaultKindCount>& counts_;
    std::uint64_t keep_;
    bool warningsToo_;
    std::vector<Finding> kept_;
    std::uint64_t firstRepeatLine_ = 0;
};

// Second pass: hands the faults to the report until enough are listed, then asks the scan to stop.
class ListingSink : public FindingSink {
  public:
    ListingSink(Report& report, std::uint64_t count, bool warningsToo, bool& stop)
        : report_(report), left_(count), warningsToo_(warningsToo), stop_(stop) {}

    void add(const Finding& finding) override {
        if (left_ == 0 || (!warningsToo_ && !isFault(finding))) return;
        report_.finding(finding);
        if (--left_ == 0) stop_ = true;
    }

  private:
    Report& report_;
    std::uint64_t left_;
    bool warningsToo_;
    bool& stop_;
};

// The only pass over input that can be read once: counts every fault and lists the first ones as
// they come, a repeat with its first line from the log's single-pass table.
class StreamingSink : public FindingSink {
  public:
    StreamingSink(Report& report, CheckSummary& summary, std::uint64_t count)
        : report_(report), summary_(summary), left_(count) {}

    void add(const Finding& finding) override {
        ++summary_.faults[static_cast<std::size_t>(finding.kind)];
        if (left_ == 0 || (!summary_.warningsListed && !isFault(finding))) return;
        report_.finding(finding);
        ++summary_.listed;
        if (isFault(finding)) ++summary_.listedFaults;
        --left_;
    }

  private:
    Report& report_;
    CheckSummary& summary_;
    std::uint64_t left_;
};

// What the listing draws from: every finding, or the faults alone.
std::uint64_t listable(const CheckSummary& summary) {
    return summary.warningsListed ? summary.faultCount() : summary.rejectingCount();
}

// Passes the listed findings on, counting the faults among them.
class CountedReport : public Report {
  public:
    CountedReport(Report& report, std::uint64_t& faults) : report_(report), faults_(faults) {}
    void begin(const FileHeading& heading) override { report_.begin(heading); }
    void finding(const Finding& finding) override {
        if (isFault(finding)) ++faults_;
        report_.finding(finding);
    }
    void end(const CheckSummary& summary) override { report_.end(summary); }
    void fail(const std::string& fileName, const std::string& message) override {
        report_.fail(fileName, message);
    }

  private:
    Report& report_;
    std::uint64_t& faults_;
};

// One pass over the file with the rules of its format.
void scanFile(runtime::InputFile& input, FileFormat format, Pass pass, CombinationLog& log,
              CombinationTally& combinations, LineEndTally& lineEnds, FindingSink& sink, const bool& stop) {
    CombinationCheck check(format, pass, log, combinations);
    if (format == FileFormat::Legal) {
        LegalRules rules(check, combinations, sink);
        scanLines(input, rules, lineEnds, stop);
    } else {
        KorvalRules rules(check, combinations, sink);
        scanLines(input, rules, lineEnds, stop);
    }
}

// The format as the verification takes it, from the start of the first line, which is all it
// needs. Consumes nothing.
FileHeading headingFor(runtime::InputFile& input, const CheckOptions& options) {
    FileHeading heading;
    heading.fileName = input.fileName();
    const engine::FirstLine first = engine::peekFirstLine(input);
    heading.firstLineLonger = first.length > engine::kFirstLineKept;
    heading.firstLineLength = std::min<std::uint64_t>(first.length, engine::kFirstLineKept);
    heading.firstLineNumber = first.number;
    heading.forced = options.format.has_value();
    const bool legal = engine::formatOfFirstLine(first) == engine::CombinationFormat::Legal;
    heading.format = options.format.value_or(legal ? FileFormat::Legal : FileFormat::Korval);
    return heading;
}

// Standard input read as it comes: the heading and one pass, on the one open.
CheckSummary checkOnce(runtime::InputFile& input, const CheckOptions& options, Report& report) {
    CheckSummary summary;
    summary.maxFaults = options.maxFaults;
    summary.warningsListed = options.listWarnings;
    const FileHeading heading = headingFor(input, options);
    report.begin(heading);
    if (options.tap != nullptr) input.setTap(options.tap);
    CombinationLog log;
    log.startSinglePass();
    StreamingSink streaming(report, summary, options.maxFaults);
    const bool never = false;
    scanFile(input, heading.format, Pass::Second, log, summary.combinations, summary.lineEnds, streaming,
             never);
    report.end(summary);
    return summary;
}

}  // namespace

CheckSummary checkFile(const std::string& fileName, const CheckOptions& options, Report& report) {
    // The format as the verification takes it, on an open of its own as the verification does.
    FileHeading heading;
    {
        runtime::InputFile input(fileName, options.accept);
        if (!input.canReadAgain()) return checkOnce(input, options, report);
        heading = headingFor(input, options);
    }
    CheckSummary summary;
    summary.maxFaults = options.maxFaults;
    summary.warningsListed = options.listWarnings;
    // Only the repeats that can be listed need their first line found in a second pass.
    CombinationLog log(options.listWarnings ? options.maxFaults : 0);
    CountingSink counting(summary.faults, std::min(options.maxFaults, kFaultsKept), options.listWarnings);
    const FileFormat format = heading.format;
    report.begin(heading);
    {
        runtime::InputFile input(fileName, options.accept);
        if (options.tap != nullptr) input.setTap(options.tap);
        const bool never = false;
        scanFile(input, format, Pass::First, log, summary.combinations, summary.lineEnds, counting, never);
    }

    summary.listed = std::min(options.maxFaults, listable(summary));
    if (counting.usable() >= summary.listed) {
        for (std::uint64_t i = 0; i < summary.listed; ++i) {
            const Finding& finding = counting.kept()[i];
            if (isFault(finding)) ++summary.listedFaults;
            report.finding(finding);
        }
    } else {
        log.startSecondPass(summary.lineEnds.lines);
        runtime::InputFile input(fileName, options.accept);
        CombinationTally combinations;
        LineEndTally lineEnds;
        bool stop = false;
        CountedReport counted(report, summary.listedFaults);
        ListingSink listing(counted, summary.listed, options.listWarnings, stop);
        scanFile(input, format, Pass::Second, log, combinations, lineEnds, listing, stop);
    }
    report.end(summary);
    return summary;
}

}  // namespace vexaro::check
