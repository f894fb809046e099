/*
 * Runs one remedy on the input and checks all it leaves behind against the model. A hash of the
 * input picks the options and the second schedule, so the same bytes repeat the same run. The
 * model is asked once, and its answer has to hold both for whole calls and for the drawn read
 * sizes, short writes and interruptions. Each run gets a fresh folder holding just the source; the
 * checks come after the remedy has returned or thrown.
 */
#include "tests/fuzz/remedy_target.h"

#include <string>

#include "engine/corrected_copy.h"
#include "engine/loose_import.h"
#include "runtime/failure.h"
#include "tests/fuzz/memory_calls.h"
#include "tests/fuzz/mismatch.h"
#include "tests/fuzz/remedy_model.h"

namespace vexaro::fuzz {

namespace {

constexpr std::size_t kLongest = 4096;  // the characters of a line the remedies look at

// "línea 4: ..." or "líneas 7 a 12: ...": the first line of each entry of a list, in order.
std::string firstLinesOfList(const std::string& list) {
    // Takes the digits after the first space of each entry, so "líneas 7 a 12: ..." gives "7 ".
    // The space after each number matches what numbersOf writes, as the two texts are compared
    // whole.
    std::string lines;
    std::size_t at = 0;
    while (at < list.size()) {
        const std::size_t end = list.find("\r\n", at);
        const std::string entry = list.substr(at, end - at);
        const std::size_t space = entry.find(' ');
        lines += entry.substr(space + 1, entry.find_first_not_of("0123456789", space + 1) - space - 1) + " ";
        // A last entry without CR LF ends the loop instead of moving past npos.
        at = end == std::string::npos ? list.size() : end + 2;
    }
    return lines;
}

std::string numbersOf(const std::vector<std::uint64_t>& lines) {
    std::string text;
    for (const std::uint64_t line : lines) text += std::to_string(line) + " ";
    return text;
}

}  // namespace

void fuzzRemedy(RemedyKind kind, const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::uint64_t seed = hashOf(input);
    // The order of the two draws is part of what an input means: swapping them would change the
    // options of inputs already saved.
    Random pick(seed);
    const bool copy = kind == RemedyKind::CorrectedCopy;
    const bool first = pick.below(2) == 0;   // fix: --sin-repetidas; import: --force
    const bool second = pick.below(2) == 0;  // import: --expand
    const std::string source = copy ? "SORTEO.ASC" : "jugadas.txt";
    const std::string output = copy ? "SORTEO.corregido.ASC" : "jugadas.txt.ASC";
    const model::Remedy expected = copy ? model::correctedCopy(input, first, kLongest)
                                        : model::importLoose(input, first, second, kLongest);
    const std::string context = std::string(copy ? "fix" : "import") +
                                (first ? (copy ? " --sin-repetidas" : " --force") : "") +
                                (!copy && second ? " --expand" : "") + " on " + shown(input);

    const Schedule schedules[] = {Schedule::whole(), Schedule::drawn(seed)};
    for (const Schedule& schedule : schedules) {
        // A Schedule changes as it is used and MemoryCalls keeps a reference to it, so each run
        // works on its own copy, which has to outlive calls.
        Schedule plan = schedule;
        MemoryCalls calls(plan);
        calls.files[source] = std::make_shared<MemoryFile>(MemoryFile{input, 0644});
        std::string failure;
        std::string listed;
        try {
            // Lives until the end of the try block, so it is gone before the results are compared.
            runtime::ScopedSystemCalls installed(calls);
            if (copy) {
                const engine::CorrectionResult result = engine::writeCorrectedCopy(source, {first});
                // A mismatch in here aborts rather than throws, so the catch below cannot take it
                // for a failure of the remedy.
                if (result.kept + result.setAside != result.read)
                    mismatch(context, "kept + set aside", std::to_string(result.read),
                             std::to_string(result.kept + result.setAside));
            } else {
                const engine::ImportResult result = engine::importLooseText(source, {first, second});
                for (const engine::RefusedLine& line : result.firstRefused)
                    listed += std::to_string(line.line) + " ";
                // The full count is compared here because firstRefused may hold only the first of
                // the refused lines.
                if (result.refused != expected.setAside.size())
                    mismatch(context, "lines refused", std::to_string(expected.setAside.size()),
                             std::to_string(result.refused));
            }
        } catch (const runtime::Failure& error) {
            failure = error.what();
        }
        // A Failure is expected exactly when the model found no combination or line to judge. An
        // import stopped by refused lines is no Failure: it ends normally and leaves no output.
        expectSame(context, "ran to its end", expected.ok ? "yes" : "no", failure.empty() ? "yes" : "no");
        expectSame(context, "source untouched", input, calls.files.at(source)->bytes);
        const auto written = calls.files.find(output);
        expectSame(context, "output written", expected.written ? "yes" : "no",
                   written != calls.files.end() ? "yes" : "no");
        if (written != calls.files.end())
            expectSame(context, "output bytes", expected.output, written->second->bytes);
        // The source, and the output if there is one; any further file, such as a temporary one
        // left behind, makes the counts below differ.
        const std::size_t others = 1 + (written != calls.files.end() ? 1 : 0);
        if (copy) {
            const auto list = calls.files.find("SORTEO.rechazadas.txt");
            // No list and a list without entries both read as "", which is what the model gives
            // when nothing is set aside.
            const std::string got = list == calls.files.end() ? "" : firstLinesOfList(list->second->bytes);
            expectSame(context, "lines set aside", expected.ok ? numbersOf(expected.setAside) : "", got);
            expectSame(context, "files in the folder",
                       std::to_string(others + (list != calls.files.end() ? 1 : 0)),
                       std::to_string(calls.files.size()));
        } else {
            // Cuts the model's list to the kRefusedKept entries the import reports, or to all of
            // them if there are fewer.
            std::vector<std::uint64_t> kept(
                expected.setAside.begin(),
                expected.setAside.begin() +
                    static_cast<std::ptrdiff_t>(std::min(expected.setAside.size(), engine::kRefusedKept)));
            if (failure.empty()) expectSame(context, "lines refused", numbersOf(kept), listed);
            expectSame(context, "files in the folder", std::to_string(others),
                       std::to_string(calls.files.size()));
        }
        // Checked after a Failure too, so the error paths have to close what they opened.
        expectSame(context, "open descriptors", "0", std::to_string(calls.openCount()));
    }
}

}  // namespace vexaro::fuzz
