#include "runtime/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "runtime/failure.h"
#include "runtime/messages.h"
#include "runtime/system_calls.h"

namespace vexaro::runtime {

namespace {

// What ends a folder name in a path: Windows takes \ and / alike, and the colon of "C:NAME".
#ifdef _WIN32
constexpr const char* kFolderEnds = "\\/:";
#else
constexpr const char* kFolderEnds = "/";
#endif

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(kFolderEnds);
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A hidden name beside the target that no file list pattern (*.txt, *.asc, *.lot) matches.
std::string temporaryNameFor(const std::string& path, unsigned attempt) {
    static std::minstd_rand generator{std::random_device{}()};
    const std::size_t slash = path.find_last_of(kFolderEnds);
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + base + "." + std::to_string(::getpid()) + "-" +
           std::to_string(generator() ^ attempt) + ".tmp";
}

}  // namespace

OutputFile::OutputFile(std::string fileName) : fileName_(std::move(fileName)) {
    SystemCalls& calls = systemCalls();
    if (fileName_.empty()) throw Failure(messages::cannotCreate(fileName_, ENOENT));
    // An existing target must be one the user may write: fail before anything is written. A
    // symbolic link at the name is replaced by the new file, never written through.
    struct stat target {};
    bool keepMode = false;
    if (calls.lstat(fileName_.c_str(), &target) == 0) {
        if (S_ISDIR(target.st_mode)) throw Failure(messages::cannotCreate(fileName_, EISDIR));
        if (S_ISREG(target.st_mode)) {
            if (calls.access(fileName_.c_str(), W_OK) != 0)
                throw Failure(messages::cannotCreate(fileName_, errno));
            keepMode = true;
        }
    }
    for (unsigned attempt = 0; fd_ < 0; ++attempt) {
        temporaryName_ = temporaryNameFor(fileName_, attempt);
        fd_ = calls.open(temporaryName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && (errno != EEXIST || attempt > 100)) {
            const int error = errno;
            temporaryName_.clear();
            throw Failure(messages::cannotCreate(fileName_, error));
        }
    }
    if (keepMode) calls.fchmod(fd_, target.st_mode & 07777);
    buffer_ = std::make_unique<char[]>(kBufferSize);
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
    }
    used_ = 0;
}

}  // namespace vexaro::runtime
