// The temporary files this process is writing, kept where a signal handler can reach them: a
// fixed table of names, filled before each file is created and emptied after it is renamed or
// removed, so that removeLiveTemporaryFiles() needs no memory and no lock.
#pragma once

#include <string>

namespace vexaro::runtime {

// Enters `name` in the table; returns its slot, or -1 when the table is full or the name too long
// (that file is then not removed on a signal, and everything else works as before).
int markLive(const std::string& name) noexcept;
void unmarkLive(int slot) noexcept;  // -1 is ignored
bool isLiveTemporary(const std::string& name) noexcept;

// Unlinks every name in the table. Async-signal-safe.
void removeLiveTemporaryFiles() noexcept;

}  // namespace vexaro::runtime
