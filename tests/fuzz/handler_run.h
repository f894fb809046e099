// One run of the window's handlers on an in-memory folder, as the window runs them: the fake
// window of the tests, a fresh FormState and channel table, and the calls of a Schedule.
#pragma once

#include <string>

#include "engine/form_handlers.h"
#include "engine/form_state.h"
#include "runtime/channels.h"
#include "tests/fuzz/memory_calls.h"
#include "tests/fuzz/schedule.h"
#include "tests/support/fake_window.h"

namespace vexaro::fuzz {

struct HandlerRun {
    explicit HandlerRun(Schedule plan) : schedule(std::move(plan)) {}

    // Runs the handler guarded, with the in-memory calls installed; returns false when it failed.
    bool run(void (engine::FormHandlers::*handler)());
    // Form_Load, then the handler.
    bool load(void (engine::FormHandlers::*handler)());

    // The folder as one text: each name, its mode and its bytes, in name order.
    std::string folder() const;
    // Mismatch unless every descriptor and channel is closed.
    void expectAllClosed(const std::string& context) const;

    Schedule schedule;
    MemoryCalls calls{schedule};
    engine::FormState state;
    vexaro::testing::FakeWindow window;
    runtime::ChannelTable channels;
    engine::FormHandlers handlers{state, window, channels};
};

// The look-up for leftover temporary files skips a folder whose modification time has not changed
// since this process last looked, and reads that time from the real file system, not through
// SystemCalls. So before each run the real current folder gets a new modification time, as a
// process that leaves a file there would give it; scripts/fuzz.sh runs each target in a folder of
// its own for that.
void markCurrentFolderChanged();

// The folder text of HandlerRun::folder for one file.
std::string folderEntry(const std::string& name, mode_t mode, const std::string& bytes);

}  // namespace vexaro::fuzz
