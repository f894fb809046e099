// The strict check on any file: its format line, every fault with its line and details, the counts
// and line-end tallies behind the notes and the summary must be the model's; the text and JSON
// reports of vexaro-cli check must not depend on the read sizes and must list the model's faults in
// order; a failed read ends with status 2 and a message.
#include <sstream>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "engine/check/check_file.h"
#include "runtime/failure.h"
#include "tests/fuzz/check_model.h"
#include "tests/fuzz/memory_calls.h"
#include "tests/fuzz/mismatch.h"

namespace vexaro::fuzz {
namespace {

using check::FaultKind;

constexpr const char* kName = "C.ASC";
constexpr const char* kStandardInput = "(entrada estándar)";
std::string kindKey(FaultKind kind) {
    return std::string(check::rowOf(kind).key);
}

// One line of text for each finding, so a list of them can be joined and compared as a single
// string in which order and repeats matter.
std::string describe(const check::Finding& f) {
    return "line " + std::to_string(f.line) + " " + kindKey(f.kind) + " length " + std::to_string(f.length) +
           " column " + std::to_string(f.column) + " earlier " + std::to_string(f.earlier) + " value " +
           std::to_string(f.value) + " character " + std::to_string(f.character) + " bytes " +
           std::string(reinterpret_cast<const char*>(f.characterBytes), f.characterLength) + "\n";
}

std::string describe(const check::FileHeading& h) {
    return h.fileName + (h.format == check::FileFormat::Legal ? " LEGAL" : " KORVAL") +
           (h.forced ? " forced" : " by first line") + " length " + std::to_string(h.firstLineLength) +
           (h.firstLineLonger ? " or more" : "") + " of line " + std::to_string(h.firstLineNumber);
}

// Puts the whole summary into one string, so that a single comparison covers the tallies, the
// flags and the limits, and a mismatch shows them side by side.
std::string describe(const check::CheckSummary& s) {
    const check::CombinationTally& c = s.combinations;
    const check::LineEndTally& e = s.lineEnds;
    std::string text =
        "read " + std::to_string(c.read) + " withoutFault " + std::to_string(c.withoutFault) + " unordered " +
        std::to_string(c.unordered) + " first at " + std::to_string(c.firstUnorderedLine) + "; lines " +
        std::to_string(e.lines) + " crLf " + std::to_string(e.crLf) + " lfOnly " + std::to_string(e.lfOnly) +
        " crOnly " + std::to_string(e.crOnly) + " first other " + std::to_string(e.firstOtherLine) +
        (e.missingFinal ? " missing final" : "") + (e.byteOrderMark ? " BOM" : "") +
        (e.utf16 ? " UTF-16" : "") + " non-empty " + std::to_string(e.nonEmptyLines) + "; faults";
    // The counts carry no names: the position in the array tells the kind.
    for (const std::uint64_t count : s.faults) text += " " + std::to_string(count);
    return text + "; listed " + std::to_string(s.listed) + " (faults " + std::to_string(s.listedFaults) +
           ") of at most " + std::to_string(s.maxFaults);
}

// Turns what checkFile reports into the same texts that describe makes of the model's expectation.
// Findings are appended in the order they arrive, while the heading and the summary hold the
// latest one given.
class RecordingReport : public check::Report {
  public:
    void begin(const check::FileHeading& h) override { heading = describe(h); }
    void finding(const check::Finding& f) override { findings += describe(f); }
    void end(const check::CheckSummary& s) override { summary = describe(s); }
    // Left empty because fuzzCheck takes the message from the runtime::Failure that it catches.
    void fail(const std::string&, const std::string&) override {}

    std::string heading;
    std::string findings;
    std::string summary;
};

struct CliRun {
    std::string out;
    std::string errors;
    // Holds -1 until cli::runCheck has returned, a value that none of the expected statuses has.
    int status = -1;
};

// The file C.ASC, or standard input when the arguments name "-".
void giveInput(MemoryCalls& calls, const std::string& input, bool fromStandardInput) {
    if (fromStandardInput) {
        calls.giveStandardInput(input);
    } else {
        calls.files[kName] = std::make_shared<MemoryFile>(MemoryFile{input, 0644});
    }
}

// Runs the command once on a fresh in-memory folder and gathers both streams and the status. The
// input's name must be the last argument, since that is where "-" is looked for.
CliRun runCheck(const std::string& input, const Schedule& plan, const std::vector<std::string>& arguments) {
    // A copy for this run, so that the caller can pass the same plan to another run and have it
    // start from the same state.
    Schedule schedule = plan;
    MemoryCalls calls(schedule);
    giveInput(calls, input, arguments.back() == "-");
    // Declared after calls, so it is destroyed first and the installed calls do not outlive the
    // object behind them.
    runtime::ScopedSystemCalls installed(calls);
    std::ostringstream out;
    std::ostringstream errors;
    CliRun run;
    run.status = cli::runCheck(arguments, out, errors);
    run.out = out.str();
    run.errors = errors.str();
    // A descriptor left open is a mismatch even when the output is right.
    if (calls.openCount() != 0)
        mismatch("check " + shown(input), "open descriptors", "0", std::to_string(calls.openCount()));
    return run;
}

// The listed faults as the text report starts its lines, and as the JSON report names them.
void expectReportsList(const std::string& context, const model::CheckExpectation& expected,
                       const CliRun& text, const CliRun& json) {
    // Only the start of each text line and the line and kind of each JSON finding are compared
    // here; the wording after them is not looked at. Both sides are first reduced to the same
    // short form, one fault a line, and then compared as whole strings. The JSON counts are
    // compared in full.
    const std::string& name = expected.heading.fileName;
    std::string textStarts = name + ": formato\n";
    std::string jsonFindings;
    for (std::uint64_t i = 0; i < expected.summary.listed; ++i) {
        const check::Finding& f = expected.findings[i];
        textStarts += name + ":" + std::to_string(f.line) + ":\n";
        jsonFindings += (i == 0 ? "{\"line\":" : ",{\"line\":") + std::to_string(f.line) + ",\"kind\":\"" +
                        kindKey(f.kind) + "\"\n";
    }
    std::string actualStarts;
    std::istringstream lines(text.out);
    std::string line;
    // One line more than the listed faults is read, as the first one is the format line. A report
    // that is too short gives fewer starts and so differs.
    for (std::uint64_t i = 0; i <= expected.summary.listed && std::getline(lines, line); ++i) {
        // The search begins after the name and its colon, so it finds the colon behind the line
        // number: in "C.ASC:12:" it starts at index 6 and finds index 8.
        const std::size_t colon = line.find(':', name.size() + 1);
        // The 9 covers ": formato" after the name. Where no second colon is found, colon + 1 wraps
        // round to 0 and the start is empty, which shows as a difference.
        actualStarts += line.substr(0, i == 0 ? name.size() + 9 : colon + 1) + "\n";
    }
    expectSame(context, "text report, start of each listed fault", textStarts, actualStarts);

    std::string actualFindings;
    // The findings are looked for only between these two markers, so both must be there before the
    // loop can use them as bounds.
    const std::size_t begin = json.out.find("\"findings\":[");
    const std::size_t end = json.out.find("],\"unlisted\":");
    if (begin == std::string::npos || end == std::string::npos)
        mismatch(context, "JSON report", "findings", json.out);
    for (std::size_t at = json.out.find("{\"line\":", begin); at != std::string::npos && at < end;
         at = json.out.find("{\"line\":", at + 1)) {
        const std::size_t kindEnd = json.out.find('"', json.out.find("\"kind\":\"", at) + 8);
        // The comma is added here for all but the first finding, as on the expected side; it is
        // not read from the report.
        actualFindings += (at == json.out.find("{\"line\":", begin) ? "" : ",") +
                          json.out.substr(at, kindEnd + 1 - at) + "\n";
    }
    expectSame(context, "JSON report, each listed fault", jsonFindings, actualFindings);

    const check::CheckSummary& s = expected.summary;
    // The model has no separate warning total: warnings are the faults of all kinds less the
    // rejecting ones.
    std::string counts = "\"combinations\":" + std::to_string(s.combinations.read) +
                         ",\"combinationsWithoutFault\":" + std::to_string(s.combinations.withoutFault) +
                         ",\"faultCount\":" + std::to_string(s.rejectingCount()) +
                         ",\"warningCount\":" + std::to_string(s.faultCount() - s.rejectingCount());
    for (const check::Severity severity : {check::Severity::Fault, check::Severity::Warning}) {
        // The second round closes the "faults" object before it opens "warnings"; the brace that
        // closes "warnings" comes with the text added after the loop.
        counts += severity == check::Severity::Fault ? ",\"faults\":{" : "},\"warnings\":{";
        bool first = true;
        for (std::size_t kind = 0; kind < check::kFaultKindCount; ++kind) {
            // The kinds keep the order of kFaultKinds within each severity, and a kind with a
            // count of zero is still expected in the report.
            if (check::kFaultKinds[kind].severity != severity) continue;
            counts += (first ? "\"" : ",\"") + std::string(check::kFaultKinds[kind].key) +
                      "\":" + std::to_string(s.faults[kind]);
            first = false;
        }
    }
    const check::LineEndTally& e = s.lineEnds;
    counts += "},\"unorderedCombinations\":" + std::to_string(s.combinations.unordered) +
              ",\"lines\":" + std::to_string(e.lines) + ",\"lineEnds\":{\"crLf\":" + std::to_string(e.crLf) +
              ",\"lfOnly\":" + std::to_string(e.lfOnly) + ",\"crOnly\":" + std::to_string(e.crOnly) +
              ",\"missingFinal\":" + (e.missingFinal ? "true" : "false") +
              "},\"byteOrderMark\":" + (e.byteOrderMark ? "true" : "false") +
              ",\"utf16\":" + (e.utf16 ? "true" : "false") + "}\n";
    // The comparison runs from here to the end of the output, so anything extra after the last
    // field is a mismatch. Without the marker the whole output is shown instead.
    const std::size_t tail = json.out.find("\"combinations\":");
    expectSame(context, "JSON report, counts", counts,
               tail == std::string::npos ? json.out : json.out.substr(tail));
}

// Draws the options from the input, asks the model for the expectation, and holds against it first
// the engine's structured findings, then the text and JSON reports with their exit statuses. The
// text report is then repeated under the drawn read sizes and, for some inputs, with a call
// failing.
void fuzzCheck(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::uint64_t seed = hashOf(input);
    // The choices depend on the input's bytes alone, so a saved input repeats the same run. Each
    // draw moves the ones after it: a new draw put in front of the others changes what saved
    // inputs exercise.
    Random pick(seed);
    std::optional<check::FileFormat> format;
    std::vector<std::string> options;
    // Draws 0 and 1 leave the format to be recognised from the file; 2 and 3 force one, each with
    // a different spelling of the option, so that both spellings get parsed.
    switch (pick.below(4)) {
        case 2:
            format = check::FileFormat::Legal;
            options = {"--format", "legal"};
            break;
        case 3:
            format = check::FileFormat::Korval;
            options = {"--format=korval"};
            break;
        default:
            break;
    }
    constexpr std::uint64_t kMaxFaults[] = {0, 1, 2, 3, 5, 100, 1000000};
    // The limits include 0, where no fault may be listed, small values that cut the list short,
    // and one large enough to leave most lists whole.
    const std::uint64_t maxFaults = kMaxFaults[pick.below(std::size(kMaxFaults))];
    options.push_back("--max-faults");
    options.push_back(std::to_string(maxFaults));
    // One input in four comes on standard input, which the check reads once, as it comes.
    const bool fromStandardInput = pick.below(4) == 0;
    const std::string argument = fromStandardInput ? "-" : kName;
    const model::CheckExpectation expected =
        model::check(fromStandardInput ? kStandardInput : kName, input, format, maxFaults);
    const std::string context =
        "check " + shown(input) + (fromStandardInput ? " on standard input" : "") + " with options";
    std::string optionText;
    for (const std::string& option : options) optionText += " " + option;

    // Every pass goes through the check four times or five, each time with 3.4 MB of bitmaps that
    // the sanitizer poisons and unpoisons: the one slow part of this target. So the structured
    // findings and the JSON report are read under the input's own schedule, and only the text
    // report is run under whole reads as well, to compare its bytes.
    const Schedule drawn = Schedule::drawn(seed);
    // Names the schedule as well, for the runs whose read sizes were drawn; context with
    // optionText alone is used for the run with whole reads.
    const std::string where = context + optionText + ", " + drawn.describe();
    {
        Schedule schedule = drawn;
        MemoryCalls calls(schedule);
        giveInput(calls, input, fromStandardInput);
        // The enclosing block ends this installation before runCheck installs calls of its own.
        runtime::ScopedSystemCalls installed(calls);
        RecordingReport report;
        check::CheckOptions checkOptions;
        checkOptions.format = format;
        checkOptions.maxFaults = maxFaults;
        std::string failure;
        try {
            check::checkFile(argument, checkOptions, report);
        } catch (const runtime::Failure& error) {
            failure = error.what();
        }
        // The text stays empty when nothing was thrown, so this one comparison catches a missing
        // failure, an unexpected one and a wrong message.
        expectSame(where, "failure", expected.failure, failure);
        // For a refused file only the message is compared, as the report may have got no heading
        // or summary.
        if (expected.ok) {
            expectSame(where, "heading", describe(expected.heading), report.heading);
            std::string listed;
            for (std::uint64_t i = 0; i < expected.summary.listed; ++i)
                listed += describe(expected.findings[i]);
            expectSame(where, "listed faults", listed, report.findings);
            expectSame(where, "summary", describe(expected.summary), report.summary);
        }
    }

    std::vector<std::string> textArguments = options;
    textArguments.push_back(argument);
    std::vector<std::string> jsonArguments = options;
    jsonArguments.push_back("--json-lines");
    jsonArguments.push_back(argument);
    const CliRun text = runCheck(input, Schedule::whole(), textArguments);
    const CliRun json = runCheck(input, drawn, jsonArguments);
    // Warnings alone leave the status at 0: it takes a rejecting fault for 1, and a file that
    // cannot be checked gives 2.
    const int status = !expected.ok ? 2 : expected.summary.rejectingCount() > 0 ? 1 : 0;
    expectSame(context + optionText, "exit status", std::to_string(status), std::to_string(text.status));
    expectSame(where, "JSON exit status", std::to_string(status), std::to_string(json.status));
    if (expected.ok) {
        // Joined so that one comparison requires both runs to have written nothing there.
        expectSame(where, "standard error", "", text.errors + json.errors);
        expectReportsList(where, expected, text, json);
    } else {
        // The two forms part ways on a refused file: the text run puts the message on standard
        // error and leaves standard output empty, while the JSON run puts an object with the
        // message on standard output.
        expectSame(context + optionText, "standard error", "vexaro-cli: " + expected.failure + "\n",
                   text.errors);
        expectSame(context + optionText, "standard output", "", text.out);
        expectSame(
            where, "JSON output",
            "{\"file\":\"" + expected.heading.fileName + "\",\"error\":\"" + expected.failure + "\"}\n",
            json.out);
    }
    // The same arguments as the first text run with the reads cut differently; both streams must
    // come out byte for byte the same.
    const CliRun again = runCheck(input, drawn, textArguments);
    expectSame(where, "text report under other read sizes", text.out, again.out);
    expectSame(where, "standard error under other read sizes", text.errors, again.errors);

    if (pick.below(4) != 0) return;
    const Schedule failing = Schedule::failing(seed);
    const CliRun failed = runCheck(input, failing, textArguments);
    // Status 2 on a file the model accepts can only be put down to the failing call, so the
    // message must begin as one about a failed operation does. The 24 is the length of that
    // beginning, its last space included.
    if (failed.status == 2 && expected.ok) {
        if (failed.errors.compare(0, 24, "vexaro-cli: No se puede ") != 0)
            mismatch(context + optionText + ", " + failing.describe(), "message of the failed read",
                     "vexaro-cli: No se puede ...", failed.errors);
    } else {
        // Here the failing call did not stop the check, or the model refuses the file anyway.
        // Standard output must then equal that of the run with whole reads.
        expectSame(context + optionText + ", " + failing.describe(), "output with a call failing", text.out,
                   failed.out);
    }
}

}  // namespace
}  // namespace vexaro::fuzz

// libFuzzer calls this again and again in one process, so nothing from one input may remain for
// the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vexaro::fuzz::fuzzCheck(data, size);
    return 0;
}
