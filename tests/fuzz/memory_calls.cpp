/*
 * Plays the file system calls on a map of named files in memory. open adds an entry to open_ under
 * the next number, with a shared pointer to the file and an offset of its own, and the calls that
 * take a descriptor look that entry up through find; an entry with a null file stands for the
 * folder. The schedule decides which calls fail and how many bytes a read or write moves. Failures
 * are told as the system tells them, through errno and a result of -1, or false from forEachName.
 */
#include "tests/fuzz/memory_calls.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace vexaro::fuzz {

namespace {

// Cleared from the mode of a newly created file: a request for 0666 gives 0644.
constexpr mode_t kUmask = 022;

}  // namespace

std::string MemoryCalls::describe() const {
    std::string text;
    for (const auto& [name, file] : files) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(file->mode));
        text += "  " + name + " (" + mode + ", " + std::to_string(file->bytes.size()) + " bytes)\n";
    }
    return text.empty() ? "  (empty)\n" : text;
}

void MemoryCalls::giveStandardInput(std::string bytes) {
    // Goes straight to descriptor 0 and not into files, so folder listings do not show it.
    open_[0] = OpenFile{std::make_shared<MemoryFile>(MemoryFile{std::move(bytes), 0600}), false, 0, O_RDONLY};
}

MemoryCalls::OpenFile* MemoryCalls::find(int fd) {
    const auto it = open_.find(fd);
    return it == open_.end() ? nullptr : &it->second;
}

// Asked by read and write only. An interruption is looked at before a real failure and sets EINTR,
// after which a caller is expected to try again.
bool MemoryCalls::failsNow(CallKind kind) {
    if (schedule_.interrupted(kind)) {
        errno = EINTR;
        return true;
    }
    if (schedule_.fails(kind)) {
        errno = schedule_.errorNumber();
        return true;
    }
    return false;
}

int MemoryCalls::open(const char* path, int flags, mode_t mode) {
    const std::string name(path);
    // Opening the folder does not ask the schedule, so it does not fail by plan.
    if (flags & O_DIRECTORY) {
        if (name != ".") {
            errno = ENOTDIR;
            return -1;
        }
        open_[nextFd_] = OpenFile{nullptr, false, 0, flags};
        return nextFd_++;
    }
    // Comes before the name is looked at, so a planned failure hides a missing file or one that
    // exists already.
    if (schedule_.fails(CallKind::Open)) {
        errno = schedule_.errorNumber();
        return -1;
    }
    // The folder is flat: a name with a slash in it cannot be found.
    if (name.empty() || name.find('/') != std::string::npos) {
        errno = ENOENT;
        return -1;
    }
    auto it = files.find(name);
    if (flags & O_CREAT) {
        if (it != files.end() && (flags & O_EXCL)) {
            errno = EEXIST;
            return -1;
        }
        if (it == files.end()) {
            auto file = std::make_shared<MemoryFile>();
            file->mode = mode & ~kUmask & 07777;
            it = files.emplace(name, std::move(file)).first;
        }
    } else if (it == files.end()) {
        errno = ENOENT;
        return -1;
    }
    const bool writing = (flags & O_ACCMODE) != O_RDONLY;
    if (writing && (flags & O_TRUNC)) it->second->bytes.clear();
    // The shared pointer keeps the bytes alive for this descriptor after the name is unlinked or
    // replaced by a rename, as on POSIX systems.
    open_[nextFd_] = OpenFile{it->second, writing, 0, flags};
    return nextFd_++;
}

ssize_t MemoryCalls::read(int fd, void* buffer, std::size_t size) {
    OpenFile* open = find(fd);
    // A descriptor opened for writing cannot be read here, even one opened with O_RDWR.
    if (!open || !open->file || open->writing) {
        errno = EBADF;
        return -1;
    }
    if (failsNow(CallKind::Read)) return -1;
    const std::string& bytes = open->file->bytes;
    // Tested after failsNow, so a read at the end of the file can fail too instead of returning 0.
    if (open->offset >= bytes.size() || size == 0) return 0;
    // The schedule's piece is cut to what is left: with 10 bytes, the offset at 8 and a piece of
    // 4, the read gives 2.
    const std::size_t count = std::min(schedule_.piece(CallKind::Read, size), bytes.size() - open->offset);
    std::memcpy(buffer, bytes.data() + open->offset, count);
    open->offset += count;
    return static_cast<ssize_t>(count);
}

ssize_t MemoryCalls::write(int fd, const void* buffer, std::size_t size) {
    OpenFile* open = find(fd);
    if (!open || !open->file || !open->writing) {
        errno = EBADF;
        return -1;
    }
    if (failsNow(CallKind::Write)) return -1;
    // This can be less than was asked for, so the caller has to go on with the rest.
    const std::size_t count = schedule_.piece(CallKind::Write, size);
    std::string& bytes = open->file->bytes;
    // Grows the file only when the write passes its end; writing over earlier bytes leaves those
    // after them in place.
    if (bytes.size() < open->offset + count) bytes.resize(open->offset + count);
    std::memcpy(bytes.data() + open->offset, buffer, count);
    open->offset += count;
    return static_cast<ssize_t>(count);
}

int MemoryCalls::fsync(int fd) {
    // Any open descriptor will do, the folder's included.
    if (!find(fd)) {
        errno = EBADF;
        return -1;
    }
    if (schedule_.fails(CallKind::Fsync)) {
        errno = schedule_.errorNumber();
        return -1;
    }
    return 0;
}

int MemoryCalls::openAt(int folder, const char* name, int flags, mode_t mode) {
    const OpenFile* opened = find(folder);
    // An entry that has a file is not a folder, so it is refused.
    if (!opened || opened->file) {
        errno = EBADF;
        return -1;
    }
    // A look at a leftover temporary file, which the models know nothing of, is not among the
    // calls a schedule makes fail.
    if ((flags & O_CREAT) == 0 && std::strncmp(name, ".vexaro-", 8) == 0) {
        const auto it = files.find(name);
        if (it == files.end()) {
            errno = ENOENT;
            return -1;
        }
        // Added here and not through open, so that this look does not ask the schedule about an
        // Open failure.
        open_[nextFd_] = OpenFile{it->second, false, 0, flags};
        return nextFd_++;
    }
    return open(name, flags, mode);
}

int MemoryCalls::statAt(int folder, const char* name, struct stat* info) {
    if (!find(folder)) {
        errno = EBADF;
        return -1;
    }
    return lstat(name, info);
}

int MemoryCalls::lockFile(int fd) {
    OpenFile* open = find(fd);
    if (!open || !open->file) {
        errno = EBADF;
        return -1;
    }
    // The mark is on the file, where other descriptors see it, and also on this descriptor, so
    // that close knows which one has to release it. A lock already held is not looked for.
    open->file->locked = true;
    open->locks = true;
    return 0;
}

int MemoryCalls::lockIfUnused(int fd) {
    const OpenFile* open = find(fd);
    if (!open || !open->file) {
        errno = EBADF;
        return -1;
    }
    // Only tells whether the file is locked, 1 for yes and 0 for no; it does not take the lock.
    return open->file->locked ? 1 : 0;
}

int MemoryCalls::close(int fd) {
    const OpenFile* closing = find(fd);
    // Must come before the erase below, which destroys the entry that closing points to.
    if (closing && closing->locks) closing->file->locked = false;
    if (open_.erase(fd) == 0) {
        errno = EBADF;
        return -1;
    }
    // The descriptor is gone even when close reports an error, as on Linux.
    if (schedule_.fails(CallKind::Close)) {
        errno = schedule_.errorNumber();
        return -1;
    }
    return 0;
}

int MemoryCalls::fstat(int fd, struct stat* info) {
    OpenFile* open = find(fd);
    if (!open) {
        errno = EBADF;
        return -1;
    }
    *info = {};
    if (!open->file) {
        info->st_mode = S_IFDIR | 0755;
        return 0;
    }
    info->st_mode = S_IFREG | open->file->mode;
    info->st_size = static_cast<off_t>(open->file->bytes.size());
    info->st_nlink = 1;
    return 0;
}

int MemoryCalls::lstat(const char* path, struct stat* info) {
    const auto it = files.find(path);
    if (it == files.end()) {
        errno = ENOENT;
        return -1;
    }
    *info = {};
    info->st_mode = S_IFREG | it->second->mode;
    info->st_size = static_cast<off_t>(it->second->bytes.size());
    info->st_nlink = 1;
    return 0;
}

int MemoryCalls::access(const char* path, int mode) {
    const auto it = files.find(path);
    if (it == files.end()) {
        errno = ENOENT;
        return -1;
    }
    // Only the owner's write permission is tested; other kinds of access succeed for a file that
    // exists.
    if ((mode & W_OK) && (it->second->mode & 0200) == 0) {
        errno = EACCES;
        return -1;
    }
    return 0;
}

int MemoryCalls::rename(const char* from, const char* to) {
    if (schedule_.fails(CallKind::Rename)) {
        errno = schedule_.errorNumber();
        return -1;
    }
    const auto it = files.find(from);
    if (it == files.end()) {
        errno = ENOENT;
        return -1;
    }
    // The pointer is taken before the erase, which makes the iterator invalid. A file already
    // under the new name is replaced, and descriptors open on either file keep the one they have.
    std::shared_ptr<MemoryFile> file = it->second;
    files.erase(it);
    files[to] = std::move(file);
    return 0;
}

int MemoryCalls::unlink(const char* path) {
    if (files.erase(path) == 0) {
        errno = ENOENT;
        return -1;
    }
    return 0;
}

int MemoryCalls::fchmod(int fd, mode_t mode) {
    OpenFile* open = find(fd);
    if (!open || !open->file) {
        errno = EBADF;
        return -1;
    }
    open->file->mode = mode & 07777;
    return 0;
}

int MemoryCalls::makeReadsWait(int fd) {
    OpenFile* open = find(fd);
    if (!open) {
        errno = EBADF;
        return -1;
    }
    open->flags &= ~O_NONBLOCK;
    return 0;
}

bool MemoryCalls::forEachName(const char* folder, const std::function<void(const char* name)>& visit) {
    if (std::string(folder) != ".") {
        errno = ENOENT;
        return false;
    }
    // A copy: the visitor may be anything, even something that removes a file.
    std::vector<std::string> names;
    for (const auto& entry : files) names.push_back(entry.first);
    // A name that an earlier visit removed is still handed over, so the visitor must be ready not
    // to find the file.
    for (const std::string& name : names) visit(name.c_str());
    return true;
}

}  // namespace vexaro::fuzz
