// What a folder holds, read in one pass with the kind of each entry as the system gives it, so
// that a folder of a hundred thousand files costs no call per file.
#pragma once

#include <string>
#include <vector>

namespace vexaro::runtime {

struct FolderMember {
    // Without folder: the file system's own bytes on POSIX, UTF-8 on Windows.
    std::string name;
    bool isFile = false;    // a regular file, or a link to one
    bool isFolder = false;  // a folder, or a link to one
};

// The entries of the folder (named in UTF-8), "." and ".." left out, in the order the system gives
// them. Throws std::system_error when the folder cannot be read.
std::vector<FolderMember> folderMembers(const std::string& folder);

}  // namespace vexaro::runtime
