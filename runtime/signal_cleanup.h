// What an interrupted conversion leaves: nothing. The CLI and the window call this once at start.
#pragma once

namespace vexaro::runtime {

// From now on SIGINT, SIGTERM and SIGHUP remove the temporary files of the conversions under way
// and then end the process with the signal's usual status, as if it had not been caught. A signal
// that was ignored when the program started (nohup, a background job) stays ignored.
void removeTemporaryFilesOnSignals();

}  // namespace vexaro::runtime
