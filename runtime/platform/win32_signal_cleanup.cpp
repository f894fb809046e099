// Temporary files removed on the signals that end the process, on Windows: the C library's
// signal, for the console's Ctrl+C and Ctrl+Break, termination and abort.
#include <csignal>

#include "runtime/live_temporaries.h"
#include "runtime/signal_cleanup.h"

namespace vexaro::runtime {

namespace {

// Only async-signal-safe calls: the files removed, then the default action again and the same
// signal, which ends the process.
extern "C" void removeAndEnd(int signalNumber) {
    removeLiveTemporaryFiles();
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

}  // namespace

void removeTemporaryFilesOnSignals() {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGBREAK, SIGABRT}) {
        if (std::signal(signalNumber, removeAndEnd) == SIG_IGN) std::signal(signalNumber, SIG_IGN);
    }
}

}  // namespace vexaro::runtime
