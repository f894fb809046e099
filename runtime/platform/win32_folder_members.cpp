// The folder read on Windows: FindFirstFileExW gives each entry's attributes with its name, in
// large batches, with no short names.
#include <windows.h>

#include <filesystem>
#include <system_error>

#include "runtime/folder_members.h"
#include "runtime/platform/win32_text.h"

namespace vexaro::runtime {

// Gives the complete list or an exception: an error midway drops the members already gathered.
// Entries come in the order Windows finds them, unsorted.
std::vector<FolderMember> folderMembers(const std::string& folder) {
    std::wstring pattern;
    if (!win32::widen(folder, pattern))
        throw std::filesystem::filesystem_error("the folder's name is not UTF-8",
                                                std::error_code(ERROR_INVALID_NAME, std::system_category()));
    // An empty name gets no backslash, so the pattern is "*" and reads the current folder, where
    // "\*" would read the drive's root. "C:" is left alone too: "C:*" means that drive's current
    // folder, "C:\*" its root.
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/' && pattern.back() != L':')
        pattern += L'\\';
    // However deep the folder lies.
    pattern = win32::longPathForm(pattern + L'*');
    WIN32_FIND_DATAW data{};
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                     FIND_FIRST_EX_LARGE_FETCH);
    std::vector<FolderMember> members;
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return members;  // nothing in it, not even "."
        throw std::filesystem::filesystem_error(
            "cannot open the folder", std::filesystem::path(pattern),
            std::error_code(static_cast<int>(error), std::system_category()));
    }
    do {
        const std::wstring_view name = data.cFileName;
        // In a do-while, continue jumps to the condition, so the next entry is still fetched.
        if (name == L"." || name == L"..") continue;
        const bool folderEntry = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool device = (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0;
        members.push_back({win32::narrow(name), !folderEntry && !device, folderEntry});
    } while (FindNextFileW(search, &data));
    // FindNextFileW returns false both at the end and on a failure; only this code tells them
    // apart, and it is read before FindClose can overwrite it.
    const DWORD error = GetLastError();
    FindClose(search);
    if (error != ERROR_NO_MORE_FILES)
        throw std::filesystem::filesystem_error(
            "cannot read the folder", std::filesystem::path(pattern),
            std::error_code(static_cast<int>(error), std::system_category()));
    return members;
}

}  // namespace vexaro::runtime
