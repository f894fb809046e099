#include "runtime/signal_cleanup.h"

#include <csignal>

#include "runtime/live_temporaries.h"

#ifndef _WIN32
#include <signal.h>
#endif

namespace vexaro::runtime {

namespace {

#ifdef _WIN32
constexpr int kSignals[] = {SIGINT, SIGTERM};
#else
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
#endif

// Only async-signal-safe calls: unlink, then the default action again and the same signal, which
// stays blocked until this handler returns and then ends the process.
extern "C" void removeAndEnd(int signalNumber) {
    removeLiveTemporaryFiles();
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

}  // namespace

#ifdef _WIN32

void removeTemporaryFilesOnSignals() {
    for (const int signalNumber : kSignals) {
        if (std::signal(signalNumber, removeAndEnd) == SIG_IGN) std::signal(signalNumber, SIG_IGN);
    }
}

#else

void removeTemporaryFilesOnSignals() {
    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    sigemptyset(&action.sa_mask);
    // One handler at a time: a second signal waits, and then ends the process by its own action.
    for (const int signalNumber : kSignals) sigaddset(&action.sa_mask, signalNumber);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kSignals) {
        struct sigaction previous {};
        if (::sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        ::sigaction(signalNumber, &action, nullptr);
    }
}

#endif

}  // namespace vexaro::runtime
