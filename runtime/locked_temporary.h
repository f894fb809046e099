// A new temporary file beside a target, created under a fresh name of this process, locked so that
// other runs see it is alive, and entered in the table a signal handler clears (live_temporaries.h).
#pragma once

#include <sys/types.h>

#include <cstddef>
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

}  // namespace vexaro::runtime
