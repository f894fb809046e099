// The one seam around the operating system's file calls. Production code goes through
// systemCalls(); tests install their own SystemCalls to make a call fail where they want.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace vexaro::runtime {

class SystemCalls {
  public:
    virtual ~SystemCalls() = default;
    // Each returns what the POSIX call of the same name returns and leaves errno set on failure.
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
    // alone; returns 0 if either was done. Only root may give a file away, so for anyone else this
    // usually changes nothing. A no-op returning 0 where files have no POSIX owner.
    virtual int copyOwner(int fd, const struct stat& from);
    // Calls `visit` with each name in the folder, "." and ".." left out; false if it cannot be read.
    virtual bool forEachName(const char* folder, const std::function<void(const char* name)>& visit);
    // This process's id, and whether a process of that id is still running.
    virtual std::uint64_t processId();
    virtual bool processIsRunning(std::uint64_t process);
    // Asks the system to start writing that range of the file to disk, without waiting for it
    // (Linux's sync_file_range); a no-op elsewhere. Only a hint: fsync still decides.
    virtual void startWriteback(int fd, std::uint64_t offset, std::uint64_t length);
};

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
