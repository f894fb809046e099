// The verification (Command2_Click) on any file, through the window's handlers and the fake
// window: the recognised format, the count, both captions, the buttons and FormState must be the
// model's, whatever the read sizes; a failed call leaves a message and nothing open.
#include <string>

#include "tests/fuzz/check_model.h"
#include "tests/fuzz/format_model.h"
#include "tests/fuzz/handler_run.h"
#include "tests/fuzz/mismatch.h"

namespace vexaro::fuzz {
namespace {

void fuzzVerification(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::uint64_t seed = hashOf(input);
    Random pick(seed);
    // The list hands the name over as it stands, and the verification opens it so: a file may
    // have spaces at the ends of its name.
    const char* const kChosen[] = {"JUGADAS.TXT", "  JUGADAS.TXT", "JUGADAS.TXT   "};
    const std::string name = kChosen[pick.below(3)];
    const std::string& chosen = name;
    model::Verification expected = model::verify(name, input);
    // A file with faults is not called validated: its count says how many faults it has.
    const model::CheckExpectation checked = model::check(name, input, std::nullopt, 10);
    const std::uint64_t faults = checked.summary.rejectingCount();
    if (expected.ok && faults > 0) {
        expected.label3 = " Combinaciones de 6/49 leídas en " + name + " :  " +
                          std::to_string(expected.count) + ", con " + std::to_string(faults) +
                          (faults == 1 ? " fallo" : " fallos");
    }
    const std::string folder = folderEntry(name, 0644, input);

    const Schedule schedules[] = {Schedule::whole(), Schedule::drawn(seed), Schedule::failing(seed)};
    for (const Schedule& schedule : schedules) {
        HandlerRun run(schedule);
        run.calls.files[name] = std::make_shared<MemoryFile>(MemoryFile{input, 0644});
        run.window.chosen = chosen;
        const bool ok = run.load(&engine::FormHandlers::Command2_Click);
        const std::string context =
            "verification of " + shown(input) + " chosen as \"" + chosen + "\", " + run.schedule.describe();
        run.expectAllClosed(context);
        expectSame(context, "folder", folder, run.folder());
        expectSame(context, "selectedFile", name, run.state.selectedFile);
        if (ok) {
            if (!expected.ok) mismatch(context, "outcome", expected.failure, "success");
            expectSame(context, "Label2", expected.label2, run.window.label2);
            expectSame(context, "Label3", expected.label3, run.window.label3);
            expectSame(context, "Command1 enabled", expected.legal ? "no" : "yes",
                       run.window.command1Enabled ? "yes" : "no");
            expectSame(context, "Command3 enabled", expected.legal ? "yes" : "no",
                       run.window.command3Enabled ? "yes" : "no");
            expectSame(context, "legalFlag", expected.legal ? "1" : "0", std::to_string(run.state.legalFlag));
            expectSame(context, "comboCount", std::to_string(expected.count),
                       std::to_string(run.state.comboCount));
            expectSame(context, "lineBuffer", expected.firstLine, run.state.lineBuffer);
            // The box about faults is the check's to judge (fuzz_check); no other box may show.
            std::size_t others = 0;
            for (const testing::ShownBox& box : run.window.boxes)
                others += box.style != runtime::MessageBoxStyle::kExclamationYesNo ? 1 : 0;
            expectSame(context, "message boxes", "0", std::to_string(others));
            continue;
        }
        if (run.window.boxes.size() != 1) mismatch(context, "failure message", "one box", "none or more");
        const std::string& prompt = run.window.boxes.front().prompt;
        if (!run.schedule.failed() || prompt == expected.failure) {
            expectSame(context, "failure message", expected.ok ? "success" : expected.failure, prompt);
            // A failure before the first line is read changes nothing in the window.
            expectSame(context, "Label2 after failure", "FORMATO RECONOCIDO:", run.window.label2);
            expectSame(context, "Label3 after failure",
                       "COMBINACIONES DE 6/49 VALIDADAS:", run.window.label3);
        } else if (prompt.compare(0, 12, "No se puede ") != 0) {
            mismatch(context, "message of the failed call", "No se puede ...", prompt);
        }
    }
}

}  // namespace
}  // namespace vexaro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vexaro::fuzz::fuzzVerification(data, size);
    return 0;
}
