/*
 * Runs one handler with the in-memory calls installed, and supplies the checks made afterwards:
 * the folder as one comparable text, and no descriptor or channel left open. folder builds its
 * text with folderEntry, so a target can build the expected text the same way.
 */
#include "tests/fuzz/handler_run.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>

#include "tests/fuzz/mismatch.h"

namespace vexaro::fuzz {

std::string folderEntry(const std::string& name, mode_t mode, const std::string& bytes) {
    char octal[8];
    std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(mode));
    return name + " " + octal + " [" + bytes + "]\n";
}

void markCurrentFolderChanged() {
    // Kept between calls and raised by one each time, so two calls in a process set different
    // times.
    static long seconds = 1'000'000'000;
    const timespec times[2] = {{++seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, ".", times, 0);
}

bool HandlerRun::run(void (engine::FormHandlers::*handler)()) {
    runtime::ScopedSystemCalls installed(calls);
    return handlers.runGuarded(handler);
}

bool HandlerRun::load(void (engine::FormHandlers::*handler)()) {
    {
        // The inner block removes these calls before run installs them again. Form_Load is not run
        // through runGuarded, unlike the handler.
        runtime::ScopedSystemCalls installed(calls);
        handlers.Form_Load();
    }
    return run(handler);
}

std::string HandlerRun::folder() const {
    std::string text;
    for (const auto& [name, file] : calls.files) text += folderEntry(name, file->mode, file->bytes);
    return text;
}

void HandlerRun::expectAllClosed(const std::string& context) const {
    expectSame(context, "open descriptors", "0", std::to_string(calls.openCount()));
    for (int channel = runtime::ChannelTable::kFirstChannel; channel <= 3; ++channel) {
        if (channels.isOpen(channel))
            mismatch(context, "channel left open", "closed", std::to_string(channel));
    }
}

}  // namespace vexaro::fuzz
