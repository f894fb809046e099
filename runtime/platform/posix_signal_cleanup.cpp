// Temporary files removed on the signals that end the process, on POSIX systems: sigaction, one
// handler at a time.
#include <signal.h>

#include <csignal>
#include <vector>

#include "runtime/live_temporaries.h"
#include "runtime/signal_cleanup.h"

namespace vexaro::runtime {

namespace {

// The signals whose default action ends the process. A crash (SIGSEGV and the like) is left to
// the sanitizers when they run, which report it from their own handlers.
std::vector<int> endingSignals() {
    std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT, SIGABRT, SIGUSR1,   SIGUSR2, SIGPIPE,
                                SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};
#ifdef SIGSTKFLT
    signals.push_back(SIGSTKFLT);
#endif
#ifdef SIGPOLL
    signals.push_back(SIGPOLL);
#endif
#ifdef SIGPWR
    signals.push_back(SIGPWR);
#endif
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    for (const int crash : {SIGILL, SIGTRAP, SIGBUS, SIGFPE, SIGSEGV, SIGSYS}) signals.push_back(crash);
#endif
#ifdef SIGRTMIN
    for (int realTime = SIGRTMIN; realTime <= SIGRTMAX; ++realTime) signals.push_back(realTime);
#endif
    return signals;
}

// Only async-signal-safe calls: unlink, then the default action again and the same signal, which
// stays blocked until this handler returns and then ends the process.
extern "C" void removeAndEnd(int signalNumber) {
    removeLiveTemporaryFiles();
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

}  // namespace

void removeTemporaryFilesOnSignals() {
    const std::vector<int> signals = endingSignals();
    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    sigemptyset(&action.sa_mask);
    // One handler at a time: a second signal waits, and then ends the process by its own action.
    for (const int signalNumber : signals) sigaddset(&action.sa_mask, signalNumber);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : signals) {
        struct sigaction previous {};
        if (::sigaction(signalNumber, nullptr, &previous) != 0) continue;
        // Ignored, or already caught by someone else (a library's own handler): left as it is.
        if (previous.sa_handler == SIG_IGN) continue;
        const bool caught = (previous.sa_flags & SA_SIGINFO) != 0 ||
                            (previous.sa_handler != SIG_DFL && previous.sa_handler != removeAndEnd);
        if (caught) continue;
        ::sigaction(signalNumber, &action, nullptr);
    }
}

}  // namespace vexaro::runtime
