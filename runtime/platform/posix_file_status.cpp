// What a name is on POSIX: stat(), which takes the name's bytes as they are.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "runtime/file_status.h"

namespace vexaro::runtime {

namespace {

// Reads a name's status through links: statOf refuses an empty name and fills the raw record,
// which fileStatus makes portable and sameFileOnDisk compares. The other functions read and change
// the process's current folder. A system failure comes back as an error number, false or an empty
// string.
bool statOf(const std::string& name, struct stat& info) {
    return !name.empty() && ::stat(name.c_str(), &info) == 0;
}

}  // namespace

FileStatus fileStatus(const std::string& name) {
    FileStatus status;
    struct stat info {};
    if (!statOf(name, info)) {
        // No call was made for an empty name, so errno would be stale.
        status.error = name.empty() ? ENOENT : errno;
        return status;
    }
    status.kind = S_ISREG(info.st_mode)   ? FileKind::Regular
                  : S_ISDIR(info.st_mode) ? FileKind::Folder
                                          : FileKind::Other;
    status.size = static_cast<std::uint64_t>(info.st_size);
#ifdef __APPLE__
    const struct timespec written = info.st_mtimespec;
#else
    const struct timespec written = info.st_mtim;
#endif
    // Widened before multiplying; 2 s and 5 ns give 2000000005.
    status.writtenNanoseconds = static_cast<std::int64_t>(written.tv_sec) * 1000000000 + written.tv_nsec;
    status.volume = static_cast<std::uint64_t>(info.st_dev);
    status.index = static_cast<std::uint64_t>(info.st_ino);
    return status;
}

bool sameFileOnDisk(const std::string& one, const std::string& other) {
    struct stat a {};
    struct stat b {};
    // Inode numbers repeat across devices, so both must match.
    return statOf(one, a) && statOf(other, b) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string currentFolder() {
    std::string folder(256, '\0');
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        // ERANGE alone means the buffer was short: 256 grows to 512, then 1024.
        if (errno != ERANGE) return {};
        folder.resize(folder.size() * 2);
    }
    folder.resize(folder.find('\0'));
    return folder;
}

int enterFolder(const std::string& folder) {
    return ::chdir(folder.c_str()) == 0 ? 0 : errno;
}

}  // namespace vexaro::runtime
