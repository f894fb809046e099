/*
 * Passes each file call on to the system and keeps the pointer through which the program reaches
 * them. Code calls systemCalls() and gets the object last installed, or realCalls. A reader opens
 * with openWithoutWaiting, then calls makeReadsWait before it reads. The pointer is a plain
 * global, so swap it only while no other thread is using it.
 */
#include "runtime/system_calls.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#ifdef O_NONBLOCK
#include <poll.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace vexaro::runtime {

int SystemCalls::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t SystemCalls::read(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}
ssize_t SystemCalls::write(int fd, const void* buffer, std::size_t size) {
    return ::write(fd, buffer, size);
}
int SystemCalls::fsync(int fd) {
    return ::fsync(fd);
}
int SystemCalls::close(int fd) {
    return ::close(fd);
}
int SystemCalls::fstat(int fd, struct stat* info) {
    return ::fstat(fd, info);
}
int SystemCalls::lstat(const char* path, struct stat* info) {
    return ::lstat(path, info);
}
int SystemCalls::access(const char* path, int mode) {
    return ::access(path, mode);
}
int SystemCalls::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int SystemCalls::unlink(const char* path) {
    return ::unlink(path);
}
int SystemCalls::fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

int SystemCalls::openWithoutWaiting(const char* path) {
#ifdef O_NONBLOCK
    // This is the virtual open, so an installed override sees this call too.
    return open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
#else
    return open(path, O_RDONLY, 0);
#endif
}

int SystemCalls::makeReadsWait([[maybe_unused]] int fd) {
#ifdef O_NONBLOCK
    struct stat info {};
    // With no writer a FIFO reads as ended even in blocking mode, so clearing the flag alone is
    // not enough. The timeout of -1 waits without limit.
    if (::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode)) {
        pollfd entry{fd, POLLIN, 0};
        while (::poll(&entry, 1, -1) < 0) {
            // A signal only interrupts the wait, which starts again.
            if (errno != EINTR) return -1;
        }
    }
    const int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags < 0) return -1;
    return ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
#else
    return 0;
#endif
}

int SystemCalls::copyOwner(int fd, const struct stat& from) {
    if (::fchown(fd, from.st_uid, from.st_gid) == 0) return 0;
    // Leaves errno from this second attempt, not the first.
    return ::fchown(fd, static_cast<uid_t>(-1), from.st_gid);
}

bool SystemCalls::forEachName(const char* folder, const std::function<void(const char* name)>& visit) {
    DIR* listing = ::opendir(folder);
    if (!listing) return false;
    while (const dirent* entry = ::readdir(listing)) {
        const char* name = entry->d_name;
        // Skips exactly "." and "..": a name such as ".a" or "..." is still visited.
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        visit(name);
    }
    ::closedir(listing);
    return true;
}

std::uint64_t SystemCalls::processId() {
    return static_cast<std::uint64_t>(::getpid());
}

bool SystemCalls::processIsRunning(std::uint64_t process) {
    const auto id = static_cast<pid_t>(process);
    // Zero and negative ids address process groups in kill. The cast back catches truncation: with
    // a 32-bit pid_t, 4294967297 would become 1, another process.
    if (id <= 0 || static_cast<std::uint64_t>(id) != process) return false;
    // EPERM: it runs, under another user.
    return ::kill(id, 0) == 0 || errno != ESRCH;
}

void SystemCalls::startWriteback([[maybe_unused]] int fd, [[maybe_unused]] std::uint64_t offset,
                                 [[maybe_unused]] std::uint64_t length) {
#ifdef SYNC_FILE_RANGE_WRITE
    ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(length), SYNC_FILE_RANGE_WRITE);
#endif
}

namespace {
SystemCalls realCalls;
SystemCalls* currentCalls = &realCalls;
}  // namespace

SystemCalls& systemCalls() {
    return *currentCalls;
}

SystemCalls* setSystemCalls(SystemCalls* calls) {
    SystemCalls* previous = currentCalls;
    currentCalls = calls ? calls : &realCalls;
    // The real calls come back as null, which installs them again, so nested scopes unwind
    // correctly.
    return previous == &realCalls ? nullptr : previous;
}

}  // namespace vexaro::runtime
