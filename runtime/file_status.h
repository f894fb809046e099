// What a name is on disk, asked of the system through the runtime's own calls: a UTF-8 name reaches
// Windows as the same name (UTF-16), never through the narrow code page that std::filesystem and
// the C library use there.
#pragma once

#include <cstdint>
#include <string>

namespace vexaro::runtime {

enum class FileKind { Missing, Regular, Folder, Other };

struct FileStatus {
    FileKind kind = FileKind::Missing;  // Missing too when the name cannot be examined
    int error = 0;                      // then the errno value that says why
    std::uint64_t size = 0;
    // The last write, in nanoseconds since 1970-01-01 UTC.
    std::int64_t writtenNanoseconds = 0;
    // Which file it is: the device (volume serial number) and the file's number on it.
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
};

// What `name` (UTF-8, links followed) names now.
FileStatus fileStatus(const std::string& name);

// True when both names exist and are one file, through links or other spellings.
bool sameFileOnDisk(const std::string& one, const std::string& other);

// The process's current folder, whole however deep it lies (UTF-8). Empty when the system
// cannot tell it.
std::string currentFolder();

// Makes `folder` (UTF-8) the current folder: 0, or the errno value that says why not.
int enterFolder(const std::string& folder);

}  // namespace vexaro::runtime
