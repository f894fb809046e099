// The folder read on POSIX: readdir's entry type, and a stat only where it gives none or the
// entry is a link.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "runtime/folder_members.h"

namespace vexaro::runtime {

namespace {

// Lists a folder's members with their kinds, in the order readdir gives them. folderMembers takes
// the kind from the entry itself where it can, and kindByStat follows a link to its target's kind.
// A folder that cannot be opened or read to its end throws, so no partial list is returned.
void kindByStat(DIR* stream, const char* name, FolderMember& member) {
    struct stat status {};
    if (fstatat(dirfd(stream), name, &status, 0) != 0) return;  // a broken link is neither
    member.isFile = S_ISREG(status.st_mode);
    member.isFolder = S_ISDIR(status.st_mode);
}

}  // namespace

std::vector<FolderMember> folderMembers(const std::string& folder) {
    DIR* stream = opendir(folder.c_str());
    if (stream == nullptr)
        throw std::filesystem::filesystem_error("cannot open the folder", folder,
                                                std::error_code(errno, std::generic_category()));
    std::vector<FolderMember> members;
    // readdir returns null both at the end and on failure; only an errno cleared beforehand tells
    // them apart.
    errno = 0;
    while (const dirent* entry = readdir(stream)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        FolderMember member{name, false, false};
        if (entry->d_type == DT_REG)
            member.isFile = true;
        else if (entry->d_type == DT_DIR)
            member.isFolder = true;
        else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)
            kindByStat(stream, name, member);
        members.push_back(std::move(member));
        // A broken link leaves ENOENT behind from kindByStat, which would pass for a read error.
        errno = 0;
    }
    // Kept before closedir can change it.
    const int error = errno;
    closedir(stream);
    if (error != 0)
        throw std::filesystem::filesystem_error("cannot read the folder", folder,
                                                std::error_code(error, std::generic_category()));
    return members;
}

}  // namespace vexaro::runtime
