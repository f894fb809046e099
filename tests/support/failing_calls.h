// System calls that fail on demand, installed through the runtime's seam.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "runtime/system_calls.h"

namespace vexaro::testing {

class FailingCalls : public runtime::SystemCalls {
  public:
    // Each knob makes the named call fail with that errno (0 leaves the call alone).
    int openError = 0;
    std::string openOnlyIfNameContains;  // restricts openError to such names
    int readError = 0;
    int accessError = 0;
    int fsyncError = 0;
    int syncFileSystemError = 0;
    int renameError = 0;
    std::size_t renamesAllowed = 0;  // renames inside a folder that succeed before renameError applies
    std::size_t renames = 0;
    bool renamingAt = false;  // inside renameAt, which on Windows renames by the whole paths
    int copyOwnerError = 0;
    int unlinkError = 0;  // of the temporary files, inside a folder
    int setAttributeError = 0;
    // write fails with writeError once this many bytes have been written in all.
    int writeError = 0;
    std::size_t writeAllowance = 0;
    std::size_t written = 0;
    // read hands out at most this many bytes a call (0: no limit), to exercise buffer edges.
    std::size_t readPiece = 0;
    // Called before each read with its number, from 1: where a test changes the file being read.
    std::function<void(int readNumber)> beforeRead;
    int reads = 0;
    std::size_t bytesRead = 0;  // by every read in all

    int open(const char* path, int flags, mode_t mode) override;
    ssize_t read(int fd, void* buffer, std::size_t size) override;
    ssize_t write(int fd, const void* buffer, std::size_t size) override;
    int fsync(int fd) override;
    int syncFileSystem(int fd) override;
    int access(const char* path, int mode) override;
    int rename(const char* from, const char* to) override;
    int copyOwner(int fd, const struct stat& from) override;
    // The same knobs inside a folder: openError, accessError and renameError.
    int openAt(int folder, const char* name, int flags, mode_t mode) override;
    int accessAt(int folder, const char* name, int mode) override;
    int renameAt(int folder, const char* from, const char* to) override;
    int unlinkAt(int folder, const char* name) override;
    int setAttribute(int fd, const char* key, const void* value, std::size_t size) override;
};

}  // namespace vexaro::testing
