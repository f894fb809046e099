#include "runtime/system_calls.h"

#include <fcntl.h>
#include <unistd.h>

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
int SystemCalls::fcntl(int fd, int command, int argument) {
    return ::fcntl(fd, command, argument);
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
    return previous == &realCalls ? nullptr : previous;
}

}  // namespace vexaro::runtime
