// A new temporary file beside a target, created under a fresh name of this process, locked so that
// other runs see it is alive, and entered in the table a signal handler clears (live_temporaries.h);
// and how a temporary file is known to be still the one written.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace vexaro::runtime {

class SystemCalls;

struct LockedTemporary {
    int fd = -1;
    std::string path;  // as the user would name it, for messages
    std::string name;  // the bare name in the folder
    int liveSlot = -1;
};

// Creates it in the open `folder` for the target path `target`, whose bare name starts at
// `nameStart`. Throws Failure (messages::cannotCreate of target) when no name can be created.
LockedTemporary createLockedTemporary(int folder, const std::string& target, std::size_t nameStart,
                                      mode_t mode);

// Whether `name` in the open `folder` is still the file `fd` has open.
bool stillThere(SystemCalls& calls, int folder, const std::string& name, int fd);

// Which file a closed temporary file is: device and inode, and, since an inode freed by a removal is
// soon given to the next new file, its size and last change as well (on Windows the file index
// already tells a reused record apart).
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::uint64_t size = 0;
    std::int64_t changed = 0;  // nanoseconds
};
FileIdentity identityOf(const struct stat& info);

// Whether `name` in the open `folder` is still that file.
bool stillHolds(SystemCalls& calls, int folder, const std::string& name, const FileIdentity& identity);

}  // namespace vexaro::runtime
