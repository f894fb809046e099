/*
 * Turns a start folder into the rows of a drive list and a folder list. Both functions split the
 * path with pathFolders: the drive list uses only its first name, to find the selected row, while
 * the folder list shows the whole path and then the subfolders it is handed. Neither keeps state
 * between calls.
 */
#include "ui/win32/start_folder_lists.h"

#include <windows.h>

#include <cwctype>

#include "ui/common/folder_listing.h"
#include "ui/win32/wide_text.h"

namespace vexaro::ui::win32 {

namespace {

std::wstring volumeLabel(const std::wstring& root) {
    wchar_t label[MAX_PATH + 1] = {};
    // A failure, as with a drive that is not ready, looks like a drive without a label, and the
    // row shows the bare letter.
    if (!GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0))
        return {};
    return label;
}

}  // namespace

DriveEntries driveEntries(const std::string& startFolder) {
    DriveEntries entries;
    // The root's name: "C:", or "\\\\server" of a share.
    const std::vector<std::string> path = pathFolders(startFolder);
    std::wstring start = path.empty() ? std::wstring() : wide(path.front());
    if (!start.empty() && (start.back() == L'\\' || start.back() == L'/')) start.pop_back();
    // Zero when the root is not a letter and a colon, which matches no drive in the loop.
    const wchar_t startLetter = start.size() == 2 && start[1] == L':' ? std::towlower(start[0]) : 0;
    const DWORD drives = GetLogicalDrives();
    for (int bit = 0; bit < 26; ++bit) {
        // Bit 0 stands for a:, so bit 2 gives c:.
        if ((drives & (1u << bit)) == 0) continue;
        const wchar_t letter = static_cast<wchar_t>(L'a' + bit);
        const std::wstring root = std::wstring(1, letter) + L":\\";
        std::wstring shown = std::wstring(1, letter) + L":";
        if (letter == startLetter || GetDriveTypeW(root.c_str()) == DRIVE_FIXED) {
            const std::wstring label = volumeLabel(root);
            if (!label.empty()) shown += L" [" + label + L"]";
        }
        // Taken before the push, so the size is the index this row is about to get.
        if (letter == startLetter) entries.selected = static_cast<int>(entries.names.size());
        entries.names.push_back(std::move(shown));
    }
    // A start folder on a share (\\server\folder) has no letter: its root stands for the drive.
    if (entries.selected < 0 && !start.empty()) {
        // Also reached when the start folder's letter is missing from the system's drive mask.
        entries.selected = static_cast<int>(entries.names.size());
        entries.names.push_back(start);
    }
    return entries;
}

std::vector<FolderEntry> folderEntries(const std::string& startFolder,
                                       const std::vector<std::string>& subfolders) {
    std::vector<FolderEntry> entries;
    int depth = 0;
    for (const std::string& folder : pathFolders(startFolder))
        entries.push_back({wide(folder), depth++, true});
    // Without a path there is no row to hang the subfolders from, so they are left out.
    if (entries.empty()) return entries;
    // Depth now equals the path's length: three path names take 0, 1 and 2, and each subfolder
    // takes 3.
    for (const std::string& folder : subfolders) entries.push_back({wide(folder), depth, false});
    return entries;
}

}  // namespace vexaro::ui::win32
