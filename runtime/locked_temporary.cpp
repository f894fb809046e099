#include "runtime/locked_temporary.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "runtime/failure.h"
#include "runtime/live_temporaries.h"
#include "runtime/messages.h"
#include "runtime/system_calls.h"
#include "runtime/temporary_names.h"

namespace vexaro::runtime {

namespace {

// The lock is held by a run judging leftovers, which took this new file for one: it is theirs to remove.
bool lockRefused(int error) {
    return error == EAGAIN || error == EACCES || error == EWOULDBLOCK;
}

}  // namespace

bool stillThere(SystemCalls& calls, int folder, const std::string& name, int fd) {
    struct stat there {};
    struct stat open {};
    return calls.statAt(folder, name.c_str(), &there) == 0 && calls.fstat(fd, &open) == 0 &&
           there.st_dev == open.st_dev && there.st_ino == open.st_ino;
}

FileIdentity identityOf(const struct stat& info) {
    FileIdentity identity;
    identity.volume = static_cast<std::uint64_t>(info.st_dev);
    identity.index = static_cast<std::uint64_t>(info.st_ino);
    identity.size = static_cast<std::uint64_t>(info.st_size);
#ifndef _WIN32
    identity.changed = static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
#endif
    return identity;
}

bool stillHolds(SystemCalls& calls, int folder, const std::string& name, const FileIdentity& identity) {
    struct stat there {};
    if (calls.statAt(folder, name.c_str(), &there) != 0) return false;
    const FileIdentity now = identityOf(there);
    return now.volume == identity.volume && now.index == identity.index && now.size == identity.size &&
           now.changed == identity.changed;
}

LockedTemporary createLockedTemporary(int folder, const std::string& target, std::size_t nameStart,
                                      mode_t mode) {
    SystemCalls& calls = systemCalls();
    const ProcessId self = calls.processId();
    LockedTemporary made;
    for (unsigned attempt = 0;; ++attempt) {
        made.path = temporaryNameFor(target, self, nextTemporaryCounter());
        made.name = made.path.substr(nameStart);
        // Entered before it exists, so that a signal at any moment finds it.
        made.liveSlot = markLive(folder, made.path, nameStart);
        made.fd = calls.openAt(folder, made.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        int error = errno;
        if (made.fd >= 0) {
            // Locked, so that another run sees it is alive; and still ours, not removed by one that
            // judged it before the lock.
            const bool locked = calls.lockFile(made.fd) == 0;
            error = locked ? 0 : errno;
            if ((locked || !lockRefused(error)) && stillThere(calls, folder, made.name, made.fd)) return made;
            calls.close(made.fd);
            made.fd = -1;
            error = EEXIST;
        }
        unmarkLive(made.liveSlot);
        made.liveSlot = -1;
        // EEXIST: a file or link under that name; never opened, the next counter is tried.
        if (error != EEXIST || attempt >= 100) throw Failure(messages::cannotCreate(target, error));
    }
}

}  // namespace vexaro::runtime
