// An in-memory folder behind the runtime's SystemCalls seam, for the fuzz targets: files are byte
// strings, descriptors are table entries, and a Schedule decides how many bytes each read and
// write moves, when a call is interrupted (EINTR) and which one call fails, if any.
#pragma once

#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/system_calls.h"
#include "tests/fuzz/schedule.h"

namespace vexaro::fuzz {

struct MemoryFile {
    std::string bytes;
    mode_t mode = 0644;
    bool locked = false;  // by a run writing it, this one or another
};

class MemoryCalls : public runtime::SystemCalls {
  public:
    explicit MemoryCalls(Schedule& schedule) : schedule_(schedule) {}

    // The current folder: name to file. Tests put their files here and read the results back.
    std::map<std::string, std::shared_ptr<MemoryFile>> files;

    // Makes descriptor 0, standard input, read these bytes.
    void giveStandardInput(std::string bytes);
    // Descriptors the program opened and has not closed (standard input not counted).
    std::size_t openCount() const { return open_.size() - open_.count(0); }
    // The whole folder as one text, for failure reports: each name, its mode and its bytes.
    std::string describe() const;

    int open(const char* path, int flags, mode_t mode) override;
    ssize_t read(int fd, void* buffer, std::size_t size) override;
    ssize_t write(int fd, const void* buffer, std::size_t size) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int fstat(int fd, struct stat* info) override;
    int lstat(const char* path, struct stat* info) override;
    int access(const char* path, int mode) override;
    int rename(const char* from, const char* to) override;
    int unlink(const char* path) override;
    int fchmod(int fd, mode_t mode) override;
    // openWithoutWaiting goes through open; reads of an in-memory file never wait.
    int makeReadsWait(int fd) override;
    int copyOwner(int fd, const struct stat&) override { return find(fd) ? 0 : -1; }
    bool forEachName(const char* folder, const std::function<void(const char* name)>& visit) override;
    // The folder is the only one: "." opened as a folder, and the calls inside it are the calls above.
    int openFolder(const char* path) override { return open(path, O_RDONLY | O_DIRECTORY, 0); }
    int openAt(int folder, const char* name, int flags, mode_t mode) override;
    int statAt(int folder, const char* name, struct stat* info) override;
    // No links here: a file to read is opened and described as any other.
    int openReadingAt(int folder, const char* name) override { return openAt(folder, name, O_RDONLY, 0); }
    int statThroughAt(int folder, const char* name, struct stat* info) override {
        return statAt(folder, name, info);
    }
    int accessAt(int, const char* name, int mode) override { return access(name, mode); }
    int renameAt(int, const char* from, const char* to) override { return rename(from, to); }
    int unlinkAt(int, const char* name) override { return unlink(name); }
    bool forEachNameAt(int, const std::function<void(const char* name)>& visit) override {
        return forEachName(".", visit);
    }
    int lockFile(int fd) override;
    int lockIfUnused(int fd) override;
    int duplicate(int) override {
        errno = ENOTSUP;
        return -1;
    }
    ssize_t listAttributesAt(int, const char*, char*, std::size_t) override { return 0; }
    int removeAttribute(int, const char*) override { return 0; }
    std::uint64_t processId() override { return kOwnProcess; }
    void startWriteback(int, std::uint64_t, std::uint64_t) override {}

    // The process ids the temporary names carry: this one, and another run's.
    static constexpr std::uint64_t kOwnProcess = 4242;
    static constexpr std::uint64_t kOtherLiveProcess = 4343;

  private:
    struct OpenFile {
        std::shared_ptr<MemoryFile> file;  // null for the folder
        bool writing = false;
        std::size_t offset = 0;
        int flags = 0;
        bool locks = false;  // holds the file's lock
    };
    OpenFile* find(int fd);
    // True when the schedule makes this call fail; errno is then set.
    bool failsNow(CallKind kind);

    Schedule& schedule_;
    std::map<int, OpenFile> open_;
    int nextFd_ = 1000;  // far above the process's own descriptors
};

}  // namespace vexaro::fuzz
