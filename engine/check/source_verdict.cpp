/*
 * Runs a file's bytes once through the line rules of its format and gathers the outcome in a
 * SourceVerdict, which can later be replayed to a Report without reading the file again. Bytes go
 * from take() through the LineFeed to the LegalRules or KorvalRules, whose findings reach the
 * VerdictSink, and the sink writes into the verdict held beside it in Parts. The heading must be
 * known first, since it picks the rules; then come the blocks in order, and finish() once at the
 * end.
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

bool isFault(const Finding& finding) {
    return rowOf(finding.kind).severity == Severity::Fault;
}

// Counts every finding by kind and keeps the first faults, leaving the warnings out; and the
// first findings of all kinds for the listing, until a repeat.
class VerdictSink : public FindingSink {
  public:
    VerdictSink(SourceVerdict& verdict, std::uint64_t listed) : verdict_(verdict), listed_(listed) {}

    // Each finding is counted, whatever becomes of it afterwards. A repeat sets the listing's
    // limit to 0 before the size is compared, so neither it nor a later finding is listed: with a
    // limit of 5 and 2 findings listed, the listing stays at 2. The counts and firstFaults go on
    // as before.
    void add(const Finding& finding) override {
        ++verdict_.summary.faults[static_cast<std::size_t>(finding.kind)];
        if (finding.kind == FaultKind::CombinationRepeated) listed_ = 0;
        if (verdict_.listing.size() < listed_) verdict_.listing.push_back(finding);
        if (!isFault(finding)) return;
        if (verdict_.firstFaults.size() < kFaultsNamed) verdict_.firstFaults.push_back(finding);
    }

  private:
    SourceVerdict& verdict_;
    std::uint64_t listed_;
};

}  // namespace

// The one pass of the check: only the seen bits, since no repeat is listed with its first line.
struct SourceCheck::Parts {
    Parts(const FileHeading& heading, std::uint64_t listed)
        : log(0),
          check(heading.format, Pass::First, log, verdict.summary.combinations),
          sink(verdict, listed) {
        verdict.heading = heading;
        // Faults only: however many warnings come first, the faults named are the first faults.
        verdict.summary.maxFaults = kFaultsNamed;
        verdict.summary.warningsListed = false;
        if (heading.format == FileFormat::Legal)
            rules.emplace<LegalRules>(check, verdict.summary.combinations, sink);
        else
            rules.emplace<KorvalRules>(check, verdict.summary.combinations, sink);
        // Comes after the rules are emplaced: while the variant still holds monostate, rulesOf()
        // would throw std::bad_variant_access.
        lines.emplace(rulesOf(), verdict.summary.lineEnds);
    }
    LineRules& rulesOf() {
        if (auto* legal = std::get_if<LegalRules>(&rules)) return *legal;
        return std::get<KorvalRules>(rules);
    }

    // Members are built in this order, and the later ones are given the earlier: check takes the
    // log and the summary's combinations, sink keeps a reference to the verdict. Moving verdict
    // down would hand out references to an object not yet built.
    SourceVerdict verdict;
    CombinationLog log;
    CombinationCheck check;
    VerdictSink sink;
    std::variant<std::monostate, LegalRules, KorvalRules> rules;
    std::optional<LineFeed> lines;
};

SourceCheck::SourceCheck(const FileHeading& heading, std::uint64_t listed)
    : parts_(std::make_unique<Parts>(heading, listed)) {}

// Defined here because unique_ptr needs the complete Parts to delete it.
SourceCheck::~SourceCheck() = default;

void SourceCheck::take(std::string_view bytes) {
    parts_->lines->feed(bytes.data(), bytes.size());
}

// Moves the verdict out, so it is called once and nothing is fed afterwards. The counts are set
// before the move, as summary refers into that verdict: 25 rejecting findings give 10 listed, 3
// give 3.
SourceVerdict SourceCheck::finish() {
    parts_->lines->finish();
    CheckSummary& summary = parts_->verdict.summary;
    summary.listed = std::min(kFaultsNamed, summary.rejectingCount());
    summary.listedFaults = summary.listed;
    return std::move(parts_->verdict);
}

FileHeading headingOf(runtime::InputFile& input) {
    FileHeading heading;
    heading.fileName = input.fileName();
    const engine::FirstLine first = engine::peekFirstLine(input);
    heading.firstLineLonger = first.length > engine::kFirstLineKept;
    heading.firstLineLength = std::min<std::uint64_t>(first.length, engine::kFirstLineKept);
    heading.firstLineNumber = first.number;
    const bool legal = engine::formatOfFirstLine(first) == engine::CombinationFormat::Legal;
    heading.format = legal ? FileFormat::Legal : FileFormat::Korval;
    return heading;
}

SourceVerdict judgeSource(runtime::InputFile& input, std::uint64_t listed) {
    SourceCheck check(headingOf(input), listed);
    for (;;) {
        const std::string_view block = input.peek();
        if (block.empty()) break;
        check.take(block);
        // Consumed only after take() is done with the block, which is a view of what the input
        // holds.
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

bool reportVerdict(const SourceVerdict& verdict, std::uint64_t maxFaults, Report& report) {
    // The summary the check of the file gives, with every finding listable, warnings too.
    CheckSummary summary = verdict.summary;
    summary.maxFaults = maxFaults;
    summary.warningsListed = true;
    summary.listed = std::min(maxFaults, summary.faultCount());
    // Decided before report.begin(), so a refusal leaves the report untouched. With maxFaults 100
    // and a faultCount() of 7, a listing of 5 is refused, while with maxFaults 5 it is enough.
    if (verdict.listing.size() < summary.listed) return false;
    const auto listed = verdict.listing.begin() + static_cast<std::ptrdiff_t>(summary.listed);
    summary.listedFaults =
        static_cast<std::uint64_t>(std::count_if(verdict.listing.begin(), listed, isFault));
    report.begin(verdict.heading);
    for (auto finding = verdict.listing.begin(); finding != listed; ++finding) report.finding(*finding);
    report.end(summary);
    return true;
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
