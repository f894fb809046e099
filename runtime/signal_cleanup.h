// What an interrupted conversion leaves: nothing. The CLI and the window call this once at start.
#pragma once

namespace vexaro::runtime {

// From now on every signal that would end the process and that a program may catch (SIGINT,
// SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, the real-time signals...; on
// Windows SIGINT, SIGTERM, SIGBREAK and SIGABRT) removes the temporary files of the conversions
// under way and then ends the process with the signal's usual status, as if it had not been
// caught. A signal that was ignored when the program started (nohup, a background job) stays
// ignored.
void removeTemporaryFilesOnSignals();

}  // namespace vexaro::runtime
