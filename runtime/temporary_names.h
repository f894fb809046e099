// The names of the temporary files a conversion writes before renaming them over the target.
// A name is short whatever the target's length (so a target of 255 bytes still works), hidden,
// never matches the file list's *.txt, *.asc or *.lot, and tells which target and which process
// it belongs to: ".vexaro-<hash of the target's name>-<process>-<counter>.tmp", beside the target.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexaro::runtime {

using ProcessId = std::uint64_t;

// The temporary name for `target` (a path; the result lies in the same folder).
std::string temporaryNameFor(std::string_view target, ProcessId process, unsigned counter);

// The name of member `member` of the group whose own temporary file is `groupName` (a bare name or a
// path, kept as given): ".vexaro-<hash>-<process>-<counter>-<member>.tmp". A group's locked file keeps
// its members from other runs' clearing up (see OutputGroup), as each file's own lock does elsewhere.
std::string temporaryMemberName(std::string_view groupName, std::uint64_t member);

// A fresh counter for this process's next temporary name.
unsigned nextTemporaryCounter();

// Removes the temporary files in the open `folder` that no run is writing any more (a SIGKILL, a
// power cut): those no one holds a lock on, and the members of a group whose file is gone or that no
// one holds a lock on. A run in another PID namespace, or on another machine
// sharing the disk, holds its lock as well. `target` is a path in that folder, naming it for the
// look-up below. Never throws; a file that cannot be opened, or removed, stays.
// The folder is read only when someone else may have created a file there since this process
// last read it or changed it itself (see noteOwnChangeBeside).
void removeStaleTemporaryFiles(int folder, std::string_view target) noexcept;

// The same for the folder at `path` ("" is the current one), for the window and the CLI at start.
void removeStaleTemporaryFilesIn(const std::string& path) noexcept;

// Tells the look-up that this process has just renamed or removed its own file beside `target`.
void noteOwnChangeBeside(std::string_view target) noexcept;

}  // namespace vexaro::runtime
