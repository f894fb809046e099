// What the window's three lists show of the start folder: its combination files, the folders on
// its path and its subfolders. Names are the file system's own bytes, so that a name read here
// opens the same file when the handlers pass it back to the runtime.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace vexaro::ui {

// True when the name ends in ".txt", ".asc" or ".lot", in any letter case.
bool isCombinationFileName(const std::string& name);

// The names, without folder, of the folder's regular files that are combination files, hidden
// ones (a leading dot) left out, in name order ignoring letter case. Throws
// std::filesystem::filesystem_error when the folder cannot be read.
std::vector<std::string> combinationFiles(const std::filesystem::path& folder);

// What the file list shows: the names, and the entry to select (-1: none).
struct FileListing {
    std::vector<std::string> names;
    std::ptrdiff_t selected = -1;
};

// The folder's combination files listed again. The entry that was chosen stays selected when it
// is still there. Throws std::filesystem::filesystem_error when the folder cannot be read.
FileListing fileListingKeeping(const std::filesystem::path& folder, const std::string& chosen);

// What the window opens with, from one reading of the start folder: its combination files and its
// subfolders, as combinationFiles and subfolders give them, nothing selected. A start folder that
// cannot be read lists neither, and the window opens all the same.
struct StartFolder {
    FileListing files;
    std::vector<std::string> subfolders;
};
StartFolder readStartFolder(const std::filesystem::path& folder);

// The names of the folder's subfolders, hidden ones left out, in the same order. A folder that
// cannot be read gives none.
std::vector<std::string> subfolders(const std::filesystem::path& folder);

// The folders from the root down to the folder itself: "/", "work", "samples" for /work/samples.
std::vector<std::string> pathFolders(const std::filesystem::path& folder);

}  // namespace vexaro::ui
