#include "engine/check/source_verdict.h"

#include "engine/check/check_file.h"
#include "engine/check/check_texts.h"
#include "engine/check/report.h"

namespace vexaro::check {

namespace {

// Keeps the heading and the first faults of the listing, leaving the warnings out.
class VerdictReport : public Report {
  public:
    explicit VerdictReport(SourceVerdict& verdict) : verdict_(verdict) {}

    void begin(const FileHeading& heading) override { verdict_.heading = heading; }
    void finding(const Finding& finding) override {
        if (rowOf(finding.kind).severity != Severity::Fault) return;
        if (verdict_.firstFaults.size() < kFaultsNamed) verdict_.firstFaults.push_back(finding);
    }
    void end(const CheckSummary&) override {}
    void fail(const std::string&, const std::string&) override {}

  private:
    SourceVerdict& verdict_;
};

}  // namespace

SourceVerdict judgeSource(const std::string& fileName) {
    SourceVerdict verdict;
    VerdictReport report(verdict);
    CheckOptions options;
    // Faults only: however many warnings come first, the faults named are the first faults.
    options.maxFaults = kFaultsNamed;
    options.listWarnings = false;
    options.accept = runtime::InputFile::Accept::RegularFile;  // "-" is a file here, as in the window
    verdict.summary = checkFile(fileName, options, report);
    return verdict;
}

std::string faultLine(const SourceVerdict& verdict, const Finding& finding) {
    return "línea " + std::to_string(finding.line) + ": " +
           texts::findingText(verdict.heading.format, finding);
}

std::string faultCountsText(const CheckSummary& summary) {
    return texts::countsOf(summary, Severity::Fault);
}

std::string warningCountsText(const CheckSummary& summary) {
    return texts::countsOf(summary, Severity::Warning);
}

}  // namespace vexaro::check
