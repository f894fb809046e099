// The one seam around the operating system's file calls. Production code goes through
// systemCalls(); tests install their own SystemCalls to make a call fail where they want.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>

#ifdef _WIN32
// Windows' C library has neither flag; the Windows calls (platform/win32_calls.cpp) give them their
// meaning: a handle no child inherits, and a folder opened only to make a rename durable.
#ifndef O_CLOEXEC
#define O_CLOEXEC _O_NOINHERIT
#endif
#ifndef O_DIRECTORY
#define O_DIRECTORY 0x200000
#endif
#endif

namespace vexaro::runtime {

class SystemCalls {
  public:
    virtual ~SystemCalls() = default;
    // Each returns what the POSIX call of the same name returns and leaves errno set on failure.
    // Paths are UTF-8 everywhere. On Windows (platform/win32_calls.cpp) files are always binary,
    // rename replaces an existing target, and the system's error codes arrive as errno values.
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t read(int fd, void* buffer, std::size_t size);
    virtual ssize_t write(int fd, const void* buffer, std::size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int fstat(int fd, struct stat* info);
    virtual int lstat(const char* path, struct stat* info);
    virtual int access(const char* path, int mode);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
    virtual int fchmod(int fd, mode_t mode);
    // Opens a file for reading without waiting: a FIFO that nobody writes to, or a device, must
    // not block the open (O_NONBLOCK where the system has it). Returns what open returns.
    virtual int openWithoutWaiting(const char* path);
    // Makes reads on what openWithoutWaiting opened wait for data again, as on any file; a FIFO
    // opened before its writer came is first waited on until a writer has written or gone, or it
    // would read as empty. Returns 0, or -1 with errno set.
    virtual int makeReadsWait(int fd);
    // Gives the open file the owner and group of `from` (fchown), or where that is refused the group
    // alone; returns 0 if either was done. An st_uid of (uid_t)-1 keeps the owner. Only root may
    // give a file away. A no-op returning 0 where files have no POSIX owner.
    virtual int copyOwner(int fd, const struct stat& from);
    // Calls `visit` with each name in the folder, "." and ".." left out; false if it cannot be read.
    virtual bool forEachName(const char* folder, const std::function<void(const char* name)>& visit);

    // The same calls inside one folder opened once, so that a rename of the folder, or a link put
    // in its place, cannot send the later calls anywhere else. `name` is a bare name in that folder,
    // and a symbolic link at it is never followed. On Windows the folder's handle keeps the folder
    // from being renamed or removed while it is open, and the calls go by its path.
    virtual int openFolder(const char* path);
    virtual int openAt(int folder, const char* name, int flags, mode_t mode);
    virtual int statAt(int folder, const char* name, struct stat* info);
    virtual int accessAt(int folder, const char* name, int mode);
    virtual int renameAt(int folder, const char* from, const char* to);
    virtual int unlinkAt(int folder, const char* name);
    virtual bool forEachNameAt(int folder, const std::function<void(const char* name)>& visit);
    // A file to read in that folder, opened as openWithoutWaiting opens one and, unlike openAt,
    // through a symbolic link at `name`: the file read is the one it points to. statThroughAt
    // describes that file too.
    virtual int openReadingAt(int folder, const char* name);
    virtual int statThroughAt(int folder, const char* name, struct stat* info);

    // An exclusive lock on the whole open file, held until it is closed; other processes, in any
    // PID namespace or on another machine sharing the disk, see it (an open file description lock,
    // else flock). On Windows the open handle, which lets nobody delete the file, is the lock.
    virtual int lockFile(int fd);
    // Takes a shared lock on the file `fd` has open if no one holds an exclusive one: 0 when it
    // is taken (and held until fd is closed), 1 when someone holds one, -1 when the system cannot
    // tell (errno set).
    virtual int lockIfUnused(int fd);
    // Another descriptor of the same open file (dup, on Windows a duplicated handle), which keeps
    // its lock.
    virtual int duplicate(int fd);

    // The extended attributes of `name` in `folder` (listxattr's list of keys, getxattr's value),
    // and one set on an open file. Where files have none: -1 with ENOTSUP.
    virtual ssize_t listAttributesAt(int folder, const char* name, char* keys, std::size_t size);
    virtual ssize_t getAttributeAt(int folder, const char* name, const char* key, void* value,
                                   std::size_t size);
    virtual int setAttribute(int fd, const char* key, const void* value, std::size_t size);
    virtual int removeAttribute(int fd, const char* key);

    // Whether this process may give files away to other users (root).
    virtual bool mayGiveFilesAway();
    // The user this process creates files as (geteuid); 0 where files have no POSIX owner.
    virtual std::uint64_t userId();
    // This process's id, which the temporary names carry.
    virtual std::uint64_t processId();
    // Asks the system to start writing that range of the file to disk, without waiting for it
    // (Linux's sync_file_range); a no-op elsewhere. Only a hint: fsync still decides.
    virtual void startWriteback(int fd, std::uint64_t offset, std::uint64_t length);
    // Brings every file of the file system that holds the open `fd` to the disk at once, reporting
    // the write errors any of them met since `fd` was opened (Linux's syncfs); for many small files
    // far quicker than an fsync of each. Where the system has no such call, syncsFileSystems() is
    // false and syncFileSystem fails with ENOSYS: each file is then synced by itself.
    virtual bool syncsFileSystems();
    virtual int syncFileSystem(int fd);
    // Tells the system the open file will be read from start to end (posix_fadvise); a no-op
    // elsewhere. Only a hint.
    virtual void adviseSequentialReading(int fd);
};

// Removes the file of that UTF-8 path, allocating nothing: the signal and console handlers call it.
void removeFileNow(const char* path) noexcept;
// Removes a file from a signal handler, allocating nothing and through no installed SystemCalls:
// `name` in the open `folder`, or `path` whole (removeFileNow) where folder is -1, as always on
// Windows.
void removeFromSignalHandler(int folder, const char* name, const char* path) noexcept;

// The calls in use; never null.
SystemCalls& systemCalls();

// Installs calls for the rest of the process (null restores the real ones). Returns the previous ones.
SystemCalls* setSystemCalls(SystemCalls* calls);

// Installs calls for the lifetime of the object; for tests.
class ScopedSystemCalls {
  public:
    explicit ScopedSystemCalls(SystemCalls& calls) : previous_(setSystemCalls(&calls)) {}
    ~ScopedSystemCalls() { setSystemCalls(previous_); }
    ScopedSystemCalls(const ScopedSystemCalls&) = delete;
    ScopedSystemCalls& operator=(const ScopedSystemCalls&) = delete;

  private:
    SystemCalls* previous_;
};

}  // namespace vexaro::runtime
