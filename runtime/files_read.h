// The files this process is reading, so that no output is ever put in place of one of them. An
// InputFile enters its file while it has it open; an output keeps every file open when it starts
// and every file opened while it is written, and looks at them all just before its rename.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <mutex>
#include <string>
#include <vector>

namespace vexaro::runtime {

// One file read: what the seam's fstat said of the open file, and the name it was opened by.
struct FileRead {
    decltype(stat::st_dev) device{};
    decltype(stat::st_ino) inode{};
    std::string fileName;
};

// Whether `info` tells one file from another: a system that gives no inode numbers (0) does not.
inline bool identityKnown(const struct stat& info) {
    return info.st_ino != 0;
}

inline bool isSameFile(const FileRead& read, const struct stat& info) {
    return identityKnown(info) && read.device == info.st_dev && read.inode == info.st_ino;
}

// Held by an InputFile while its file is open.
class ReadingMark {
  public:
    ReadingMark() = default;
    ReadingMark(const struct stat& opened, std::string fileName);
    ~ReadingMark();
    ReadingMark(const ReadingMark&) = delete;
    ReadingMark& operator=(const ReadingMark&) = delete;

  private:
    unsigned long long id_ = 0;  // 0: nothing entered
};

// Held by an output for its lifetime: the files read meanwhile, those open at its start included.
class FilesReadWhileWriting {
  public:
    FilesReadWhileWriting();
    ~FilesReadWhileWriting();
    FilesReadWhileWriting(const FilesReadWhileWriting&) = delete;
    FilesReadWhileWriting& operator=(const FilesReadWhileWriting&) = delete;

    std::vector<FileRead> files() const;
    void add(const FileRead& read);  // for the table below

  private:
    mutable std::mutex mutex_;
    std::vector<FileRead> files_;
};

}  // namespace vexaro::runtime
