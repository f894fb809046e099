// The temporary files this process is writing, kept where a signal handler can reach them: a
// fixed table of names, filled before each file is created and emptied after it is renamed or
// removed, so that removeLiveTemporaryFiles() needs no memory and no lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vexaro::runtime {

// Enters the file `path`, whose bare name starts at `nameStart`, inside the open folder `folder`
// (removed through that folder where the system can, so a folder renamed meanwhile is still the
// one cleared, and only the bare name is kept: a path of any length fits). Returns its slot, or
// -1 when the table is full (that file is then not removed on a signal, and everything else works
// as before).
int markLive(int folder, const std::string& path, std::size_t nameStart) noexcept;
void unmarkLive(int slot) noexcept;  // -1 is ignored
// The file in `slot` (a name ending ".tmp") is a group's with `count` members beside it, named
// "<its name without .tmp>-<k>.tmp" for k from 0 (temporary_names.h): a signal removes them too,
// before the group's own. -1 is ignored.
void setLiveMembers(int slot, std::uint64_t count) noexcept;

// Unlinks every name in the table. Async-signal-safe.
void removeLiveTemporaryFiles() noexcept;

}  // namespace vexaro::runtime
