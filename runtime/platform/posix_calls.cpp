// The real file calls on POSIX systems: the calls of the same name.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif
#ifdef O_NONBLOCK
#include <poll.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "runtime/system_calls.h"

namespace vexaro::runtime {

// Passes the file work of the runtime to the kernel, mostly as one call of the same meaning whose
// result and errno go back untouched. The calls that take a folder descriptor and a bare name keep
// working on the folder that was opened, even if its path is renamed meanwhile; OutputGroup does
// its folder work through them. Macros choose what a platform offers: where attributes or a whole
// file system sync are absent the call fails with errno set, and where a mere hint is absent it
// does nothing.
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

// Opening a FIFO for reading would otherwise block until a writer appears. The descriptor stays
// non-blocking until makeReadsWait() clears the flag.
int SystemCalls::openWithoutWaiting(const char* path) {
#ifdef O_NONBLOCK
    return open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
#else
    return open(path, O_RDONLY, 0);
#endif
}

int SystemCalls::makeReadsWait([[maybe_unused]] int fd) {
#ifdef O_NONBLOCK
    struct stat info {};
    // A FIFO opened without waiting may have no writer yet, and a read would then return 0, which
    // looks like the end of the file. Waiting for data or a hang-up before the first read avoids
    // that.
    if (::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode)) {
        pollfd entry{fd, POLLIN, 0};
        while (::poll(&entry, 1, -1) < 0) {
            // A signal only interrupts the wait, which starts again; other errors end it.
            if (errno != EINTR) return -1;
        }
    }
    const int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags < 0) return -1;
    // Clears the one flag and keeps the others as F_GETFL gave them.
    return ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
#else
    return 0;
#endif
}

int SystemCalls::copyOwner(int fd, const struct stat& from) {
    // To fchown an id of -1 means "leave as it is", so an owner with that very number would seem
    // to be passed on while nothing changed. When the owner can't be given, the group alone is
    // tried, so 0 doesn't prove that the owner was copied.
    if (from.st_uid != static_cast<uid_t>(-1) && ::fchown(fd, from.st_uid, from.st_gid) == 0) return 0;
    return ::fchown(fd, static_cast<uid_t>(-1), from.st_gid);
}

namespace {

// Every name in an open listing but "." and "..", then the listing closed.
bool visitNames(DIR* listing, const std::function<void(const char* name)>& visit) {
    while (const dirent* entry = ::readdir(listing)) {
        const char* name = entry->d_name;
        // Tests whole names, not a leading dot: ".." is skipped, while ".a" and "..a" are visited.
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        // The name lies in the listing's own storage and may be overwritten by the next readdir,
        // so a visitor copies what it keeps.
        visit(name);
    }
    ::closedir(listing);
    return true;
}

}  // namespace

bool SystemCalls::forEachName(const char* folder, const std::function<void(const char* name)>& visit) {
    DIR* listing = ::opendir(folder);
    if (!listing) return false;
    return visitNames(listing, visit);
}

namespace {

#ifndef O_NOFOLLOW
// With 0 the flag drops out of the OR in openAt().
#define O_NOFOLLOW 0
#endif

#ifdef __linux__
// The path of `name` inside an open folder, for the calls that have no *at form: the kernel
// resolves /proc/self/fd/N to the folder itself, not to its path.
std::string pathInside(int folder, const char* name) {
    // Folder 7 and name "a" give "/proc/self/fd/7/a".
    return "/proc/self/fd/" + std::to_string(folder) + "/" + name;
}
#endif

}  // namespace

int SystemCalls::openFolder(const char* path) {
    return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Where O_NOFOLLOW exists, a symbolic link under the name makes the open fail instead of leading
// elsewhere.
int SystemCalls::openAt(int folder, const char* name, int flags, mode_t mode) {
    return ::openat(folder, name, flags | O_NOFOLLOW, mode);
}

int SystemCalls::statAt(int folder, const char* name, struct stat* info) {
    return ::fstatat(folder, name, info, AT_SYMLINK_NOFOLLOW);
}

int SystemCalls::accessAt(int folder, const char* name, int mode) {
    return ::faccessat(folder, name, mode, AT_SYMLINK_NOFOLLOW);
}

// Follows links, unlike openAt(), and doesn't wait on a FIFO.
int SystemCalls::openReadingAt(int folder, const char* name) {
#ifdef O_NONBLOCK
    return ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
#else
    return ::openat(folder, name, O_RDONLY | O_CLOEXEC);
#endif
}

int SystemCalls::statThroughAt(int folder, const char* name, struct stat* info) {
    return ::fstatat(folder, name, info, 0);
}

int SystemCalls::renameAt(int folder, const char* from, const char* to) {
    return ::renameat(folder, from, folder, to);
}

int SystemCalls::unlinkAt(int folder, const char* name) {
    return ::unlinkat(folder, name, 0);
}

bool SystemCalls::forEachNameAt(int folder, const std::function<void(const char* name)>& visit) {
    // A descriptor of its own: closedir closes it, and the listing starts at the beginning.
    const int own = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0) return false;
    // On success the listing owns the descriptor and visitNames() closes both; only on failure is
    // it closed here.
    DIR* listing = ::fdopendir(own);
    if (!listing) {
        ::close(own);
        return false;
    }
    return visitNames(listing, visit);
}

// Never waits for the lock. It belongs to the open file, not the process, so closing another
// descriptor opened separately on the same file doesn't drop it. A length of 0 covers the file
// however far it grows.
int SystemCalls::lockFile(int fd) {
#ifdef F_OFD_SETLK
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) return 0;
    if (errno != EINVAL) return -1;  // EINVAL: a kernel without them; flock follows
#endif
    return ::flock(fd, LOCK_EX | LOCK_NB);
}

// Returns 0 when the shared lock was taken, which then stays with the descriptor, 1 when someone
// holds a conflicting lock, and -1 on other errors. It falls back to flock on the same EINVAL as
// lockFile(), so both use the same kind of lock.
int SystemCalls::lockIfUnused(int fd) {
#ifdef F_OFD_SETLK
    struct flock whole {};
    whole.l_type = F_RDLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) return 0;
    if (errno == EAGAIN || errno == EACCES) return 1;
    if (errno != EINVAL) return -1;
#endif
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) return 0;
    return errno == EWOULDBLOCK ? 1 : -1;
}

// The copy shares the file offset and locks with the original, so such a lock lasts until both are
// closed.
int SystemCalls::duplicate(int fd) {
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

ssize_t SystemCalls::listAttributesAt([[maybe_unused]] int folder, [[maybe_unused]] const char* name,
                                      [[maybe_unused]] char* keys, [[maybe_unused]] std::size_t size) {
#ifdef __linux__
    return ::llistxattr(pathInside(folder, name).c_str(), keys, size);
#else
    errno = ENOTSUP;
    return -1;
#endif
}

ssize_t SystemCalls::getAttributeAt([[maybe_unused]] int folder, [[maybe_unused]] const char* name,
                                    [[maybe_unused]] const char* key, [[maybe_unused]] void* value,
                                    [[maybe_unused]] std::size_t size) {
#ifdef __linux__
    return ::lgetxattr(pathInside(folder, name).c_str(), key, value, size);
#else
    errno = ENOTSUP;
    return -1;
#endif
}

int SystemCalls::setAttribute([[maybe_unused]] int fd, [[maybe_unused]] const char* key,
                              [[maybe_unused]] const void* value, [[maybe_unused]] std::size_t size) {
#ifdef __linux__
    // Flags of 0 create the attribute or replace its value.
    return ::fsetxattr(fd, key, value, size, 0);
#else
    errno = ENOTSUP;
    return -1;
#endif
}

int SystemCalls::removeAttribute([[maybe_unused]] int fd, [[maybe_unused]] const char* key) {
#ifdef __linux__
    return ::fremovexattr(fd, key);
#else
    errno = ENOTSUP;
    return -1;
#endif
}

bool SystemCalls::mayGiveFilesAway() {
    return ::geteuid() == 0;
}

std::uint64_t SystemCalls::userId() {
    return static_cast<std::uint64_t>(::geteuid());
}

std::uint64_t SystemCalls::processId() {
    return static_cast<std::uint64_t>(::getpid());
}

// Only starts the writing and promises nothing about durability; a sync is still needed.
void SystemCalls::startWriteback([[maybe_unused]] int fd, [[maybe_unused]] std::uint64_t offset,
                                 [[maybe_unused]] std::uint64_t length) {
#ifdef SYNC_FILE_RANGE_WRITE
    ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(length), SYNC_FILE_RANGE_WRITE);
#endif
}

// Must agree with syncFileSystem(): on true, OutputGroup::finish() leaves its outputs unsynced
// until place().
bool SystemCalls::syncsFileSystems() {
#ifdef __linux__
    return true;
#else
    return false;
#endif
}

// Any descriptor on the file system will do, which is why the group can pass its folder's.
int SystemCalls::syncFileSystem([[maybe_unused]] int fd) {
#ifdef __linux__
    return ::syncfs(fd);
#else
    errno = ENOSYS;
    return -1;
#endif
}

void removeFileNow(const char* path) noexcept {
    ::unlink(path);
}

void SystemCalls::adviseSequentialReading([[maybe_unused]] int fd) {
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
}

// Runs inside a signal handler, so it keeps to unlink and unlinkat, which are allowed there. The
// path serves only when no folder is open (a negative descriptor).
void removeFromSignalHandler(int folder, const char* name, const char* path) noexcept {
    if (folder >= 0) {
        ::unlinkat(folder, name, 0);
    } else {
        removeFileNow(path);
    }
}

}  // namespace vexaro::runtime
