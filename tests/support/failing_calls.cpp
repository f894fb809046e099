/*
 * Each override either fails on demand, setting errno and returning -1 without reaching the
 * system, or forwards to the real call in SystemCalls. Reads and writes can also be shortened
 * before they are forwarded. The counters run across all descriptors and are not reset here, so a
 * limit applies to the object's whole life.
 */
#include "tests/support/failing_calls.h"

#include <cerrno>

namespace vexaro::testing {

int FailingCalls::open(const char* path, int flags, mode_t mode) {
    // The text is looked for in the whole path, so a folder's name can match too.
    if (openError != 0 && std::string(path).find(openOnlyIfNameContains) != std::string::npos) {
        errno = openError;
        return -1;
    }
    return SystemCalls::open(path, flags, mode);
}

ssize_t FailingCalls::read(int fd, void* buffer, std::size_t size) {
    // Counted before the hook and the failure, so a read that fails has its number as well.
    ++reads;
    if (beforeRead) beforeRead(reads);
    if (readError != 0) {
        errno = readError;
        return -1;
    }
    if (readPiece != 0 && size > readPiece) size = readPiece;
    const ssize_t got = SystemCalls::read(fd, buffer, size);
    // Without the test, a -1 would wrap to a huge unsigned count.
    if (got > 0) bytesRead += static_cast<std::size_t>(got);
    return got;
}

ssize_t FailingCalls::write(int fd, const void* buffer, std::size_t size) {
    if (writeError != 0) {
        // With an allowance of 10 and 8 bytes written, a write of 5 is cut to 2 and the next one
        // fails. Checking this first also keeps the subtraction below from wrapping.
        if (written >= writeAllowance) {
            errno = writeError;
            return -1;
        }
        if (size > writeAllowance - written) size = writeAllowance - written;
    }
    const ssize_t wrote = SystemCalls::write(fd, buffer, size);
    if (wrote > 0) written += static_cast<std::size_t>(wrote);
    return wrote;
}

int FailingCalls::fsync(int fd) {
    if (fsyncError != 0) {
        errno = fsyncError;
        return -1;
    }
    return SystemCalls::fsync(fd);
}

int FailingCalls::syncFileSystem(int fd) {
    if (syncFileSystemError != 0) {
        errno = syncFileSystemError;
        return -1;
    }
    return SystemCalls::syncFileSystem(fd);
}

int FailingCalls::access(const char* path, int mode) {
    if (accessError != 0) {
        errno = accessError;
        return -1;
    }
    return SystemCalls::access(path, mode);
}

int FailingCalls::rename(const char* from, const char* to) {
    // A rename made from within renameAt was already judged there, so it is not failed a second
    // time.
    if (renameError != 0 && !renamingAt) {
        errno = renameError;
        return -1;
    }
    return SystemCalls::rename(from, to);
}

int FailingCalls::copyOwner(int fd, const struct stat& from) {
    if (copyOwnerError != 0) {
        errno = copyOwnerError;
        return -1;
    }
    return SystemCalls::copyOwner(fd, from);
}

int FailingCalls::openAt(int folder, const char* name, int flags, mode_t mode) {
    if (openError != 0 && std::string(name).find(openOnlyIfNameContains) != std::string::npos) {
        errno = openError;
        return -1;
    }
    return SystemCalls::openAt(folder, name, flags, mode);
}

int FailingCalls::accessAt(int folder, const char* name, int mode) {
    if (accessError != 0) {
        errno = accessError;
        return -1;
    }
    return SystemCalls::accessAt(folder, name, mode);
}

int FailingCalls::renameAt(int folder, const char* from, const char* to) {
    // Renames are counted only while renameError is set: with renamesAllowed at 1, the first
    // passes and the second fails.
    if (renameError != 0 && renames++ >= renamesAllowed) {
        errno = renameError;
        return -1;
    }
    renamingAt = true;
    const int renamed = SystemCalls::renameAt(folder, from, to);
    renamingAt = false;
    return renamed;
}

int FailingCalls::unlinkAt(int folder, const char* name) {
    if (unlinkError != 0) {
        errno = unlinkError;
        return -1;
    }
    return SystemCalls::unlinkAt(folder, name);
}

int FailingCalls::setAttribute(int fd, const char* key, const void* value, std::size_t size) {
    if (setAttributeError != 0) {
        errno = setAttributeError;
        return -1;
    }
    return SystemCalls::setAttribute(fd, key, value, size);
}

}  // namespace vexaro::testing
