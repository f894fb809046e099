#include "tests/fuzz/conversion_target.h"

#include <map>
#include <string>

#include "runtime/input_file.h"
#include "runtime/message_box.h"
#include "runtime/temporary_names.h"
#include "tests/fuzz/format_model.h"
#include "tests/fuzz/handler_run.h"
#include "tests/fuzz/mismatch.h"

namespace vexaro::fuzz {

namespace {

constexpr mode_t kNewFileMode = 0644;  // 0666 less the umask 022 of the in-memory folder

bool startsWith(const std::string& text, std::string_view start) {
    return text.compare(0, start.size(), start) == 0;
}

}  // namespace

void fuzzConversion(Direction direction, const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::uint64_t seed = hashOf(input);
    Random pick(seed);
    const bool toLegal = direction == Direction::ToLegal;
    const std::string source = toLegal ? "APUESTA.LOT" : "SORTEO.ASC";
    const std::string target = source + (toLegal ? ".ASC" : ".LOT");
    const bool oldTarget = pick.below(2) == 0;
    const std::string oldBytes = "031119273845\r\n";
    // A private old target, a shared one, a setuid one (the new file keeps only the permission
    // bits) and a read-only one (which may not be replaced).
    constexpr mode_t kOldModes[] = {0600, 0640, 04755, 0444};
    const mode_t oldMode = kOldModes[pick.below(std::size(kOldModes))];
    model::Conversion expected =
        toLegal ? model::korvalToLegal(source, input, runtime::InputFile::kMaxFieldLength)
                : model::legalToKorval(input);
    const bool readOnlyTarget = oldTarget && (oldMode & 0200) == 0;
    if (readOnlyTarget) {
        // The output is opened before anything is read.
        expected = model::Conversion{};
        expected.failure = "No se puede crear el archivo «" + target +
                           "»: no tiene permiso para ello. No se ha escrito nada.";
    }
    // Temporary files of the same target left by a run that is gone, which the conversion removes,
    // and by one that still runs and holds its lock, which it leaves alone.
    const bool leftovers = pick.below(2) == 0;
    const std::string stale = runtime::temporaryNameFor(target, 999, 3);
    const std::string live = runtime::temporaryNameFor(target, MemoryCalls::kOtherLiveProcess, 5);
    const auto handler =
        toLegal ? &engine::FormHandlers::Command1_Click : &engine::FormHandlers::Command3_Click;

    // The folder as a text, in name order as MemoryCalls keeps it.
    const auto folderWith = [&](bool withStale, bool converted) {
        std::map<std::string, std::string> entries;
        entries[source] = folderEntry(source, 0644, input);
        if (converted) {
            entries[target] = folderEntry(target, oldTarget ? oldMode & 0777 : kNewFileMode, expected.output);
        } else if (oldTarget) {
            entries[target] = folderEntry(target, oldMode, oldBytes);
        }
        if (leftovers) entries[live] = folderEntry(live, 0600, "vivo");
        if (leftovers && withStale) entries[stale] = folderEntry(stale, 0600, "viejo");
        std::string text;
        for (const auto& entry : entries) text += entry.second;
        return text;
    };
    const std::string before = folderWith(true, false);
    const std::string after = folderWith(false, expected.ok);
    // A target that may not be replaced is refused before the folder is looked at.
    const std::string afterFailure = folderWith(readOnlyTarget, false);

    const Schedule schedules[] = {Schedule::whole(), Schedule::drawn(seed), Schedule::failing(seed)};
    for (const Schedule& schedule : schedules) {
        HandlerRun run(schedule);
        run.calls.files[source] = std::make_shared<MemoryFile>(MemoryFile{input, 0644});
        if (oldTarget) run.calls.files[target] = std::make_shared<MemoryFile>(MemoryFile{oldBytes, oldMode});
        if (leftovers) {
            run.calls.files[stale] = std::make_shared<MemoryFile>(MemoryFile{"viejo", 0600});
            run.calls.files[live] = std::make_shared<MemoryFile>(MemoryFile{"vivo", 0600, true});
        }
        run.state.selectedFile = source;
        // A file with faults is converted when the user says so: the model converts whatever the
        // file holds, so the question, when it comes, is answered Yes.
        run.window.answers = {runtime::kButtonYes};
        markCurrentFolderChanged();
        const bool ok = run.load(handler);
        const std::string context =
            std::string(toLegal ? "KORVAL -> LEGAL" : "LEGAL -> KORVAL") + " of " + shown(input) + ", " +
            run.schedule.describe() +
            (oldTarget ? ", old target of mode " + std::to_string(oldMode) : ", no old target") +
            (leftovers ? ", leftover temporary files" : "");
        run.expectAllClosed(context);
        if (!toLegal) {
            // The naming warning comes first, every time.
            if (run.window.boxes.empty() ||
                run.window.boxes.front().title != "ADVERTENCIA IMPORTANTE DE VEXARO")
                mismatch(context, "the naming warning", "shown first", "missing");
        }
        const bool injected = run.schedule.failed();
        if (ok) {
            expectSame(context, "folder after success", after, run.folder());
            expectSame(context, "outputFile", target, run.state.outputFile);
            expectSame(context, "file list refreshed", "1", std::to_string(run.window.refreshes));
            if (!expected.ok) mismatch(context, "outcome", expected.failure, "success");
            if (expected.wroteAny) {
                const std::string kept[6] = {run.state.num1.text(), run.state.num2.text(),
                                             run.state.num3.text(), run.state.num4.text(),
                                             run.state.num5.text(), run.state.num6};
                for (int k = 0; k < 6; ++k)
                    expectSame(context, "num" + std::to_string(k + 1), expected.last[k], kept[k]);
                if (!toLegal) {
                    const std::string_view last = model::linesOf(model::withoutMark(input)).back();
                    expectSame(context, "lineBuffer", last.substr(0, 12), run.state.lineBuffer);
                }
            }
            continue;
        }
        // The stale temporary file is gone once the output was opened, which a failing call may
        // have prevented.
        const std::string folder = run.folder();
        if (!(injected && folder == before))
            expectSame(context, "folder after failure", afterFailure, folder);
        if (run.window.boxes.empty()) mismatch(context, "failure message", "a message box", "none");
        const testing::ShownBox& box = run.window.boxes.back();
        expectSame(context, "failure box title", "VEXARO", box.title);
        if (!injected || (!expected.ok && box.prompt == expected.failure)) {
            expectSame(context, "failure message", expected.ok ? "success" : expected.failure, box.prompt);
        } else if (!startsWith(box.prompt, "No se puede ")) {
            mismatch(context, "message of the failed call", "No se puede ...", box.prompt);
        }
    }
}

}  // namespace vexaro::fuzz
