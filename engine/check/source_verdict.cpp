/*
 * Judges one file in a single pass, in blocks. The heading is read first because it picks the
 * format's rules; then each block goes through the line feed to those rules, and their findings
 * end in the sink, which counts them and keeps the first faults. Rules, line feed and sink all
 * write into the one verdict held by Parts. Finishing moves that verdict out, so a SourceCheck
 * gives its result once and takes no bytes afterwards.
 */
#include "engine/check/source_verdict.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "engine/check/check_texts.h"
#include "engine/check/combination_check.h"
#include "engine/check/combination_log.h"
#include "engine/check/korval_rules.h"
#include "engine/check/legal_rules.h"
#include "engine/check/line_scanner.h"
#include "engine/format/first_line.h"
#include "engine/format/recognition.h"

namespace vexaro::check {

namespace {

// Counts every finding by kind and keeps the first faults, leaving the warnings out.
class VerdictSink : public FindingSink {
  public:
    explicit VerdictSink(SourceVerdict& verdict) : verdict_(verdict) {}

    void add(const Finding& finding) override {
        // Counted before either test below, so warnings and the faults past the tenth still reach
        // the totals.
        ++verdict_.summary.faults[static_cast<std::size_t>(finding.kind)];
        if (rowOf(finding.kind).severity != Severity::Fault) return;
        if (verdict_.firstFaults.size() < kFaultsNamed) verdict_.firstFaults.push_back(finding);
    }

  private:
    SourceVerdict& verdict_;
};

}  // namespace

// The one pass of the check: only the seen bits, since no repeat is listed with its first line.
struct SourceCheck::Parts {
    explicit Parts(const FileHeading& heading)
        : log(0), check(heading.format, Pass::First, log, verdict.summary.combinations), sink(verdict) {
        verdict.heading = heading;
        // Faults only: however many warnings come first, the faults named are the first faults.
        verdict.summary.maxFaults = kFaultsNamed;
        verdict.summary.warningsListed = false;
        if (heading.format == FileFormat::Legal)
            rules.emplace<LegalRules>(check, verdict.summary.combinations, sink);
        else
            rules.emplace<KorvalRules>(check, verdict.summary.combinations, sink);
        // Comes after the rules are in place: LineFeed keeps a reference to them and asks for
        // their wellFormedSize as it is built, and with the variant still empty rulesOf would
        // throw.
        lines.emplace(rulesOf(), verdict.summary.lineEnds);
    }
    LineRules& rulesOf() {
        if (auto* legal = std::get_if<LegalRules>(&rules)) return *legal;
        return std::get<KorvalRules>(rules);
    }

    // The order of these members matters: check and sink are built from verdict and log, so both
    // must exist first. The references between members also mean that a Parts must stay where it
    // was built, as it does behind the unique_ptr.
    SourceVerdict verdict;
    CombinationLog log;
    CombinationCheck check;
    VerdictSink sink;
    std::variant<std::monostate, LegalRules, KorvalRules> rules;
    std::optional<LineFeed> lines;
};

SourceCheck::SourceCheck(const FileHeading& heading) : parts_(std::make_unique<Parts>(heading)) {}

SourceCheck::~SourceCheck() = default;

void SourceCheck::take(std::string_view bytes) {
    parts_->lines->feed(bytes.data(), bytes.size());
}

SourceVerdict SourceCheck::finish() {
    // Must run before the counts are read: a last line without a line end is only closed here and
    // can still add findings.
    parts_->lines->finish();
    CheckSummary& summary = parts_->verdict.summary;
    // With 14 rejecting findings 10 are listed, with 3 all 3.
    summary.listed = std::min(kFaultsNamed, summary.rejectingCount());
    summary.listedFaults = summary.listed;
    return std::move(parts_->verdict);
}

FileHeading headingOf(runtime::InputFile& input) {
    FileHeading heading;
    heading.fileName = input.fileName();
    const engine::FirstLine first = engine::peekFirstLine(input);
    // Compared with the full length, since the capped length below can no longer show that the
    // line was longer.
    heading.firstLineLonger = first.length > engine::kFirstLineKept;
    heading.firstLineLength = std::min<std::uint64_t>(first.length, engine::kFirstLineKept);
    heading.firstLineNumber = first.number;
    const bool legal = engine::formatOfFirstLine(first) == engine::CombinationFormat::Legal;
    heading.format = legal ? FileFormat::Legal : FileFormat::Korval;
    return heading;
}

SourceVerdict judgeSource(runtime::InputFile& input) {
    // The heading only peeks, so the first block taken below still begins with the first line.
    SourceCheck check(headingOf(input));
    for (;;) {
        const std::string_view block = input.peek();
        if (block.empty()) break;
        check.take(block);
        input.consume(block.size());
    }
    return check.finish();
}

SourceVerdict judgeSource(const std::string& fileName) {
    // "-" is a file here, as in the window.
    runtime::InputFile input(fileName, runtime::InputFile::Accept::RegularFile);
    SourceVerdict verdict = judgeSource(input);
    input.requireUnchanged();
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
