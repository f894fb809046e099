// What the window's three lists show of the start folder: its combination files, the folders on
// its path and its subfolders. Folders are named, and names come back, as the runtime takes them
// (the file system's own bytes on POSIX, UTF-8 on Windows), so that a name read here opens the same
// file when the handlers pass it back.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vexaro::ui {

// True when the name ends in ".txt", ".asc" or ".lot", in any letter case.
bool isCombinationFileName(const std::string& name);

// The names, without folder, of the folder's regular files that are combination files, hidden
// ones (a leading dot) left out, in name order ignoring letter case. Throws
// std::system_error when the folder cannot be read.
std::vector<std::string> combinationFiles(const std::string& folder);

// What the file list shows: the names, and the entry to select (-1: none).
struct FileListing {
    std::vector<std::string> names;
    std::ptrdiff_t selected = -1;
};

// The folder's combination files listed again. The entry that was chosen stays selected when it
// is still there. Throws std::system_error when the folder cannot be read.
FileListing fileListingKeeping(const std::string& folder, const std::string& chosen);

// What the window opens with, from one reading of the start folder: its combination files and its
// subfolders, as combinationFiles and subfolders give them, nothing selected. A start folder that
// cannot be read lists neither, and the window opens all the same.
struct StartFolder {
    FileListing files;
    std::vector<std::string> subfolders;
};
StartFolder readStartFolder(const std::string& folder);

// The names of the folder's subfolders, hidden ones left out, in the same order. A folder that
// cannot be read gives none.
std::vector<std::string> subfolders(const std::string& folder);

// What a file dropped onto the window comes to: the name to choose in the file list, or why it
// cannot be chosen (a Spanish sentence). Only a combination file of the start folder can: VEXARO
// reads and writes there alone.
struct DroppedFile {
    std::string chosen;
    std::string refusal;
};
DroppedFile droppedFile(const std::string& startFolder, const std::string& droppedPath);

// The folders from the root down to the folder itself: "/", "work", "samples" for /work/samples;
// "C:\", "Juegos" for C:\Juegos (the drive and its root in one entry).
std::vector<std::string> pathFolders(const std::string& folder);

}  // namespace vexaro::ui
