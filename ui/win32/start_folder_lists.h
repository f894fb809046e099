// What the drive and folder lists show of the start folder on Windows. The file list's names come
// from ui/common/folder_listing, as in every front end.
#pragma once

#include <string>
#include <vector>

namespace vexaro::ui::win32 {

struct DriveEntries {
    std::vector<std::wstring> names;  // "c: [SISTEMA]", "d:"
    int selected = -1;                // the start folder's drive
};

// The computer's drives in letter order, the start folder's drive selected. Only fixed drives and
// the start folder's own are asked for their label, so that no empty reader or network drive is
// woken up.
DriveEntries driveEntries(const std::string& startFolder);

struct FolderEntry {
    std::wstring name;
    int depth = 0;      // steps in from the drive's root
    bool open = false;  // on the path down to the start folder, the start folder included
};

// The folders from the root down to the start folder, then its subfolders (by name, in the order
// given) one step further in. The start folder is the last open entry.
std::vector<FolderEntry> folderEntries(const std::string& startFolder,
                                       const std::vector<std::string>& subfolders);

}  // namespace vexaro::ui::win32
