#include "runtime/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/failure.h"
#include "runtime/live_temporaries.h"
#include "runtime/messages.h"
#include "runtime/path_parts.h"
#include "runtime/system_calls.h"
#include "runtime/temporary_names.h"

namespace vexaro::runtime {

namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = folderEnd(path);
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

OutputFile::OutputFile(std::string fileName) : fileName_(std::move(fileName)) {
    SystemCalls& calls = systemCalls();
    if (fileName_.empty()) throw Failure(messages::cannotCreate(fileName_, ENOENT));
    // An existing target must be one the user may write: fail before anything is written. A
    // symbolic link at the name is replaced by the new file, never written through.
    struct stat target {};
    bool replacesFile = false;
    if (calls.lstat(fileName_.c_str(), &target) == 0) {
        if (S_ISDIR(target.st_mode)) throw Failure(messages::cannotCreate(fileName_, EISDIR));
        if (S_ISREG(target.st_mode)) {
            if (calls.access(fileName_.c_str(), W_OK) != 0)
                throw Failure(messages::cannotCreate(fileName_, errno));
            replacesFile = true;
        }
    }
    // The old file's permission bits, never its setuid, setgid or sticky bit; the umask narrows
    // them at creation, so the file is never readable by more users than it will be at the end.
    const mode_t mode = replacesFile ? (target.st_mode & 0777) : 0666;
    // Allocated before the temporary file exists, so that a failing allocation leaves nothing behind.
    // Not zeroed: only what has been read or written is ever looked at.
    buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
    removeStaleTemporaryFiles(fileName_);
    createTemporaryFile(mode);
    if (replacesFile) {
        calls.copyOwner(fd_, target);  // as editors do; refused for anyone but root, which is fine
        calls.fchmod(fd_, mode);       // what the umask took away, up to the old mode and no further
    }
}

void OutputFile::createTemporaryFile(mode_t mode) {
    SystemCalls& calls = systemCalls();
    const ProcessId self = calls.processId();
    for (unsigned attempt = 0; fd_ < 0; ++attempt) {
        temporaryName_ = temporaryNameFor(fileName_, self, nextTemporaryCounter());
        // Entered before it exists, so that a signal at any moment finds it.
        liveSlot_ = markLive(temporaryName_);
        fd_ = calls.open(temporaryName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) return;
        const int error = errno;
        unmarkLive(liveSlot_);
        liveSlot_ = -1;
        // EEXIST: a file or link under that name; never opened, the next counter is tried.
        if (error != EEXIST || attempt >= 100) {
            temporaryName_.clear();
            throw Failure(messages::cannotCreate(fileName_, error));
        }
    }
}

OutputFile::~OutputFile() {
    abandon();
}

void OutputFile::failWrite(int errorNumber) {
    abandon();
    throw Failure(messages::cannotWrite(fileName_, errorNumber));
}

void OutputFile::flush() {
    std::size_t done = 0;
    while (done < used_) {
        const ssize_t wrote = systemCalls().write(fd_, buffer_.get() + done, used_ - done);
        if (wrote > 0) {
            done += static_cast<std::size_t>(wrote);
        } else if (wrote < 0 && errno == EINTR) {
            continue;
        } else {
            failWrite(wrote == 0 ? ENOSPC : errno);
        }
    }
    // Start writing this piece to disk now, so that the sync at commit finds little left to do.
    systemCalls().startWriteback(fd_, flushed_, used_);
    flushed_ += used_;
    used_ = 0;
}

char* OutputFile::reserve(std::size_t size) {
    if (kBufferSize - used_ < size) flush();
    return buffer_.get() + used_;
}

void OutputFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        if (used_ == kBufferSize) flush();
        const std::size_t piece = std::min(bytes.size(), kBufferSize - used_);
        std::memcpy(buffer_.get() + used_, bytes.data(), piece);
        used_ += piece;
        bytes.remove_prefix(piece);
    }
}

void OutputFile::commit() {
    if (fd_ < 0) return;
    SystemCalls& calls = systemCalls();
    flush();
    if (calls.fsync(fd_) != 0) failWrite(errno);
    const int fd = fd_;
    fd_ = -1;
    if (calls.close(fd) != 0) failWrite(errno);
    if (calls.rename(temporaryName_.c_str(), fileName_.c_str()) != 0) failWrite(errno);
    temporaryName_.clear();
    unmarkLive(liveSlot_);
    liveSlot_ = -1;
    noteOwnChangeBeside(fileName_);
    // Make the new name itself durable; a failure here loses nothing already written.
    const int folder = calls.open(folderOf(fileName_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folder >= 0) {
        calls.fsync(folder);
        calls.close(folder);
    }
}

void OutputFile::abandon() {
    SystemCalls& calls = systemCalls();
    if (fd_ >= 0) {
        calls.close(fd_);
        fd_ = -1;
    }
    if (!temporaryName_.empty()) {
        calls.unlink(temporaryName_.c_str());
        temporaryName_.clear();
        noteOwnChangeBeside(fileName_);
    }
    unmarkLive(liveSlot_);
    liveSlot_ = -1;
    used_ = 0;
}

}  // namespace vexaro::runtime
