#include "runtime/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/device_names.h"
#include "runtime/failure.h"
#include "runtime/kept_attributes.h"
#include "runtime/letter_case.h"
#include "runtime/live_temporaries.h"
#include "runtime/locked_temporary.h"
#include "runtime/messages.h"
#include "runtime/path_parts.h"
#include "runtime/system_calls.h"
#include "runtime/temporary_names.h"

namespace vexaro::runtime {

namespace {

// Sticky, or writable by its group or by all: others may have put the old target there.
bool openToOthers(const struct stat& folder) {
    return (folder.st_mode & 01022) != 0;
}

bool isSymbolicLink([[maybe_unused]] mode_t mode) {
#ifdef S_ISLNK
    return S_ISLNK(mode);
#else
    return false;
#endif
}

}  // namespace

OutputFile::Folder::~Folder() {
    if (fd >= 0 && !shared) systemCalls().close(fd);
}

OutputFile::OutputFile(std::string fileName, SharedFolder beside)
    : OutputFile(std::move(fileName), std::move(beside), Member{}) {}

OutputFile::OutputFile(std::string fileName, SharedFolder beside, Member member)
    : fileName_(std::move(fileName)), memberName_(std::move(member.temporaryName)) {
    SystemCalls& calls = systemCalls();
    if (fileName_.empty()) throw Failure(messages::cannotCreate(fileName_, ENOENT));
    if (isDeviceName(fileName_)) throw Failure(messages::cannotCreate(fileName_, messages::kIsDevice));
    name_ = nameOf(fileName_);
    if (name_.empty()) throw Failure(messages::cannotCreate(fileName_, EISDIR));
    if (beside) {
        folder_.shared = std::move(beside);
        folder_.fd = folder_.shared->fd();
    } else {
        folder_.fd = calls.openFolder(folderOf(fileName_).c_str());
    }
    if (folder_.fd < 0) throw Failure(messages::cannotCreate(fileName_, errno));
    struct stat target {};
    const bool replacesFile = refuseUnreplaceableTarget(target) && mayKeepOldTargetsAccess(target);
    // The old file's permission bits, never its setuid, setgid or sticky bit.
    const mode_t mode = replacesFile ? (target.st_mode & 0777) : 0666;
    // Allocated before the temporary file exists, so that a failing allocation leaves nothing behind.
    // Not zeroed: only what has been read or written is ever looked at.
    buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
    // A member's group cleared the folder once for all its members.
    if (memberName_.empty()) removeStaleTemporaryFiles(folder_.fd, fileName_);
    // A new file is born with its final mode, which the umask narrows. A replacing one is born
    // readable by its creator alone, and opened to others only once it has the old file's group
    // and access list, so nobody the old file kept out reads it meanwhile.
    createTemporaryFile(replacesFile ? (mode & 0700) : mode);
    // Again once the temporary file exists: it tells whether the folder folds case.
    refuseFilesRead();
    if (replacesFile) giveOldTargetsAccess(target, mode);
}

bool OutputFile::refuseUnreplaceableTarget(struct stat& target) {
    SystemCalls& calls = systemCalls();
    // The file being read, first: that says more than a missing right to change it.
    refuseFilesRead();
    // An existing target must be one the user may write: fail before anything is written. A
    // symbolic link at the name is replaced by the new file, never written through. A device, a
    // FIFO or a socket at the name is never replaced by a file (/dev/null stays).
    if (calls.statAt(folder_.fd, name_.c_str(), &target) != 0) return false;
    if (S_ISDIR(target.st_mode)) refuse(messages::cannotCreate(fileName_, EISDIR));
    if (S_ISREG(target.st_mode)) {
        if (calls.accessAt(folder_.fd, name_.c_str(), W_OK) != 0)
            refuse(messages::cannotCreate(fileName_, errno));
        return true;
    }
    if (!isSymbolicLink(target.st_mode)) refuse(messages::targetNotRegular(fileName_, target.st_mode));
    return false;
}

void OutputFile::retarget(std::string fileName) {
    fileName_ = std::move(fileName);
    name_ = nameOf(fileName_);
    if (name_.empty()) refuse(messages::cannotCreate(fileName_, EISDIR));
    if (isDeviceName(fileName_)) refuse(messages::cannotCreate(fileName_, messages::kIsDevice));
    struct stat target {};
    refuseUnreplaceableTarget(target);
}

bool OutputFile::mayKeepOldTargetsAccess(const struct stat& target) {
    SystemCalls& calls = systemCalls();
    // The user's own file: only they (or root) chose its rights.
    if (static_cast<std::uint64_t>(target.st_uid) == calls.userId()) return true;
    // Someone else's, in a folder others may write to: they may have put it there, 0666 and with
    // an access list of their own, to read or change what is written for this user. The new
    // file is then made as if there had been none.
    struct stat folder {};
    if (calls.fstat(folder_.fd, &folder) != 0) return false;
    return !openToOthers(folder) || folder.st_uid == target.st_uid;
}

void OutputFile::refuseFilesRead() {
    SystemCalls& calls = systemCalls();
    const std::vector<FileRead> files = filesRead_.files();
    if (files.empty()) return;
    struct stat target {};
    const bool exists = calls.statAt(folder_.fd, name_.c_str(), &target) == 0;
    for (const FileRead& read : files) {
        if (exists && isSameFile(read, target)) refuse(messages::isFileRead(fileName_, read.fileName));
        // Another spelling of the file read, on a disk that may report another inode for it.
        const std::string readName = nameOf(read.fileName);
        if (readName.empty() || readName == name_ || !sameIgnoringLetterCase(readName, name_)) continue;
        struct stat there {};
        const bool readHere =
            calls.statAt(folder_.fd, readName.c_str(), &there) == 0 && isSameFile(read, there);
        if (readHere && foldsCase()) refuse(messages::isFileReadButForCase(fileName_, read.fileName));
    }
}

// False until the temporary file exists.
bool OutputFile::foldsCase() const {
    std::string other = temporaryName_;
    for (char& c : other) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    struct stat info {};
    return other != temporaryName_ && systemCalls().statAt(folder_.fd, other.c_str(), &info) == 0;
}

void OutputFile::refuse(const std::string& message) {
    abandon();
    throw Failure(message);
}

void OutputFile::giveOldTargetsAccess(const struct stat& target, mode_t mode) {
    SystemCalls& calls = systemCalls();
    // Root gives the new file to the old one's owner only where that owner (or root) owns the
    // folder: in a folder someone else may change, a file put there would pick whom root writes for.
    struct stat owner = target;
    struct stat folder {};
    const bool mayGiveAway = calls.mayGiveFilesAway() && calls.fstat(folder_.fd, &folder) == 0 &&
                             (folder.st_uid == 0 || folder.st_uid == target.st_uid);
    if (!mayGiveAway) owner.st_uid = static_cast<decltype(owner.st_uid)>(-1);
    calls.copyOwner(fd_, owner);  // the group alone is refused too unless the user is in it; fine
    const int groupBits = copyKeptAttributes(folder_.fd, name_.c_str(), fd_);
    // An access list that could not be copied: the group gets what its group:: entry gave it, not
    // the mask the old mode showed.
    const mode_t finalMode =
        groupBits < 0 ? mode : (mode & ~mode_t{070}) | static_cast<mode_t>(groupBits << 3);
    calls.fchmod(fd_, finalMode);
}

OutputFile::OutputFile(StandardOutput)
    : fileName_(kStandardOutputName),
      fd_(1),
      buffer_(std::make_unique<char[]>(kBufferSize)),
      standardOutput_(true) {}

void OutputFile::createTemporaryFile(mode_t mode) {
    if (!memberName_.empty()) {
        createMemberFile(mode);
        return;
    }
    LockedTemporary made =
        createLockedTemporary(folder_.fd, fileName_, fileName_.size() - name_.size(), mode);
    fd_ = made.fd;
    temporaryPath_ = std::move(made.path);
    temporaryName_ = std::move(made.name);
    liveSlot_ = made.liveSlot;
}

void OutputFile::createMemberFile(mode_t mode) {
    SystemCalls& calls = systemCalls();
    for (int attempt = 0;; ++attempt) {
        fd_ = calls.openAt(folder_.fd, memberName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) break;
        const int error = errno;
        // A leftover of a run that had the group's name before: the group, locked by this run now,
        // tells that no live run owns it.
        if (error == EEXIST && attempt == 0 && calls.unlinkAt(folder_.fd, memberName_.c_str()) == 0) continue;
        throw Failure(messages::cannotCreate(fileName_, error));
    }
    temporaryName_ = memberName_;
    temporaryPath_ = fileName_.substr(0, fileName_.size() - name_.size()) + memberName_;
}

OutputFile::OutputFile(std::string fileName, SharedFolder beside, Held held)
    : fileName_(std::move(fileName)), temporaryName_(std::move(held.temporaryName)) {
    folder_.shared = std::move(beside);
    folder_.fd = folder_.shared->fd();
    temporaryPath_ = fileName_.substr(0, fileName_.size() - nameOf(fileName_).size()) + temporaryName_;
    held_ = held.identity;
    closed_ = true;
    finished_ = true;
    synced_ = true;
    retarget(fileName_);
    if (!stillHeld()) temporaryGone();
}

OutputFile::Held OutputFile::release() {
    SystemCalls& calls = systemCalls();
    if (!closed_) {
        if (fd_ < 0 || standardOutput_) throw Failure(messages::cannotWrite(fileName_, EBADF));
        finishWriting();
        struct stat open {};
        if (calls.fstat(fd_, &open) != 0) failWrite(errno);
        const int fd = fd_;
        fd_ = -1;
        // The last write errors, reported here, remove the file as any failed write does.
        if (calls.close(fd) != 0) failWrite(errno);
        held_ = identityOf(open);
    }
    Held held{std::move(temporaryName_), held_};
    temporaryName_.clear();
    closed_ = false;
    unmarkLive(liveSlot_);
    liveSlot_ = -1;
    return held;
}

bool OutputFile::stillHeld() const {
    return stillHolds(systemCalls(), folder_.fd, temporaryName_, held_);
}

OutputFile::~OutputFile() {
    abandon();
}

bool OutputFile::removeTemporaryFile() {
    if (temporaryName_.empty()) return true;
    // A closed file is removed only while its name still holds it: else it is not ours any more.
    if (closed_ && !stillHeld()) {
        temporaryName_.clear();
        closed_ = false;
        return true;
    }
    closed_ = false;
    const bool removed = systemCalls().unlinkAt(folder_.fd, temporaryName_.c_str()) == 0 || errno == ENOENT;
    const int error = errno;
    temporaryName_.clear();
    noteOwnChangeBeside(fileName_);
    errno = error;
    return removed;
}

void OutputFile::failWrite(int errorNumber) {
    SystemCalls& calls = systemCalls();
    if (fd_ >= 0) {
        calls.close(fd_);
        fd_ = -1;
    }
    const std::string temporaryPath = temporaryPath_;
    const bool removed = removeTemporaryFile();
    const int removeError = errno;
    unmarkLive(liveSlot_);
    liveSlot_ = -1;
    used_ = 0;
    if (!removed)
        throw Failure(
            messages::cannotWriteLeavingTemporary(fileName_, errorNumber, temporaryPath, removeError));
    throw Failure(messages::cannotWrite(fileName_, errorNumber));
}

void OutputFile::writeOut(const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t wrote = systemCalls().write(fd_, bytes + done, size - done);
        if (wrote > 0) {
            done += static_cast<std::size_t>(wrote);
        } else if (wrote < 0 && errno == EINTR) {
            continue;
        } else {
            failWrite(wrote == 0 ? ENOSPC : errno);
        }
    }
    // Start writing this piece to disk now, so that the sync at commit finds little left to do.
    if (!standardOutput_) systemCalls().startWriteback(fd_, flushed_, size);
    flushed_ += size;
}

void OutputFile::flush() {
    writeOut(buffer_.get(), used_);
    used_ = 0;
}

char* OutputFile::reserve(std::size_t size) {
    if (kBufferSize - used_ < size) flush();
    return buffer_.get() + used_;
}

void OutputFile::write(std::string_view bytes) {
    // A span as large as a good part of the buffer goes out as it stands: copying it through the
    // buffer first would only add a pass over its bytes (a split hands over whole input blocks).
    if (bytes.size() >= kDirectWriteSize) {
        if (used_ > 0) flush();
        writeOut(bytes.data(), bytes.size());
        return;
    }
    while (!bytes.empty()) {
        if (used_ == kBufferSize) flush();
        const std::size_t piece = std::min(bytes.size(), kBufferSize - used_);
        std::memcpy(buffer_.get() + used_, bytes.data(), piece);
        used_ += piece;
        bytes.remove_prefix(piece);
    }
}

void OutputFile::finishWriting() {
    if (fd_ < 0 || standardOutput_ || finished_) return;
    flush();
    buffer_.reset();
    finished_ = true;
}

void OutputFile::sync() {
    if (fd_ < 0 || standardOutput_ || synced_) return;
    finishWriting();
    if (systemCalls().fsync(fd_) != 0) failWrite(errno);
    synced_ = true;
}

void OutputFile::commit(bool syncFolder) {
    if (fd_ < 0 && !closed_) return;
    SystemCalls& calls = systemCalls();
    if (standardOutput_) {
        flush();
        fd_ = -1;  // standard output stays open for whoever writes after
        return;
    }
    int hold = -1;
    const auto release = [&] {
        const int error = errno;
        if (hold >= 0) calls.close(hold);
        errno = error;
    };
    if (closed_) {
        // Closed already, its group's lock keeping it from other runs: it is the same file still, or
        // someone else removed or replaced it.
        if (!stillHeld()) temporaryGone();
    } else {
        sync();
        // Someone else may have removed or replaced the temporary file: renaming it now would put
        // something else in place of the target, or nothing.
        if (!stillThere(calls, folder_.fd, temporaryName_, fd_)) temporaryGone();
        // The lock lasts while any descriptor of the open file does: a second one keeps it past the
        // close, which reports the last write errors, up to the rename. Without it another run could
        // take the finished file for a leftover in between.
        hold = calls.duplicate(fd_);
        const int fd = fd_;
        fd_ = -1;
        if (calls.close(fd) != 0) {
            release();
            failWrite(errno);
        }
    }
    // Last look before the name changes hands: what is there now must not be a file being read,
    // nor a device, FIFO or socket put there meanwhile.
    struct stat target {};
    if (calls.statAt(folder_.fd, name_.c_str(), &target) == 0 && !S_ISREG(target.st_mode) &&
        !isSymbolicLink(target.st_mode)) {
        release();
        refuse(S_ISDIR(target.st_mode) ? messages::cannotCreate(fileName_, EISDIR)
                                       : messages::targetNotRegular(fileName_, target.st_mode));
    }
    try {
        refuseFilesRead();
    } catch (...) {
        release();
        throw;
    }
    if (calls.renameAt(folder_.fd, temporaryName_.c_str(), name_.c_str()) != 0) {
        release();
        if (errno == ENOENT) temporaryGone();
        failWrite(errno);
    }
    release();
    temporaryName_.clear();
    closed_ = false;
    unmarkLive(liveSlot_);
    liveSlot_ = -1;
    noteOwnChangeBeside(fileName_);
    // Make the new name itself durable; a failure here loses nothing already written.
    if (syncFolder) calls.fsync(folder_.fd);
}

void OutputFile::temporaryGone() {
    const std::string temporaryPath = temporaryPath_;
    if (fd_ >= 0) {
        systemCalls().close(fd_);
        fd_ = -1;
    }
    temporaryName_.clear();  // whatever holds the name now is not this file's to remove
    closed_ = false;
    unmarkLive(liveSlot_);
    liveSlot_ = -1;
    used_ = 0;
    throw Failure(messages::temporaryRemovedByOthers(fileName_, temporaryPath));
}

void OutputFile::abandon() {
    SystemCalls& calls = systemCalls();
    if (standardOutput_) {
        fd_ = -1;
        used_ = 0;
        return;
    }
    if (fd_ >= 0) {
        calls.close(fd_);
        fd_ = -1;
    }
    removeTemporaryFile();
    unmarkLive(liveSlot_);
    liveSlot_ = -1;
    used_ = 0;
}

}  // namespace vexaro::runtime
