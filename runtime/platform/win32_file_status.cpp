// What a name is on Windows: one handle opened with no access asked (any file, even one another
// program holds, gives its facts so) and GetFileInformationByHandle, which tells the volume and the
// file's number on it, as POSIX's st_dev and st_ino do.
#include <windows.h>

#include <cerrno>
#include <string>
#include <vector>

#include "runtime/file_status.h"
#include "runtime/platform/win32_handle_facts.h"
#include "runtime/platform/win32_text.h"
#include "runtime/standard_input.h"

namespace vexaro::runtime {

namespace {

// Between 1601-01-01 and 1970-01-01, in the 100-nanosecond ticks of a FILETIME.
constexpr std::int64_t kTicksTo1970 = 116444736000000000;

struct Opened {
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool owned = true;  // standard input's handle is looked at, never closed
    ~Opened() {
        if (handle != INVALID_HANDLE_VALUE && owned) CloseHandle(handle);
    }
};

// Opens what the name names, links followed; a folder opens too (backup semantics). Standard
// input's name gives the handle the process was started with.
bool openForFacts(const std::string& name, Opened& opened) {
    if (namesStandardInput(name)) {
        const HANDLE given = GetStdHandle(STD_INPUT_HANDLE);
        if (given == nullptr || given == INVALID_HANDLE_VALUE) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        opened.handle = given;
        opened.owned = false;
        return true;
    }
    std::wstring wide;
    if (name.empty() || !win32::widenPath(name, wide)) {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    opened.handle = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    return opened.handle != INVALID_HANDLE_VALUE;
}

}  // namespace

FileStatus fileStatus(const std::string& name) {
    FileStatus status;
    Opened opened;
    if (!openForFacts(name, opened)) {
        status.error = name.empty() ? ENOENT : win32::errnoFor(GetLastError());
        return status;
    }
    if (GetFileType(opened.handle) != FILE_TYPE_DISK) {
        status.kind = FileKind::Other;
        return status;
    }
    BY_HANDLE_FILE_INFORMATION about{};
    if (!win32::describeHandle(opened.handle, about)) {
        status.kind = FileKind::Other;
        return status;
    }
    const bool folder = (about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool device = (about.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0;
    status.kind = folder ? FileKind::Folder : device ? FileKind::Other : FileKind::Regular;
    status.size = (std::uint64_t{about.nFileSizeHigh} << 32) | about.nFileSizeLow;
    const std::int64_t ticks = static_cast<std::int64_t>(
        (std::uint64_t{about.ftLastWriteTime.dwHighDateTime} << 32) | about.ftLastWriteTime.dwLowDateTime);
    status.writtenNanoseconds = (ticks - kTicksTo1970) * 100;
    status.volume = about.dwVolumeSerialNumber;
    status.index = (std::uint64_t{about.nFileIndexHigh} << 32) | about.nFileIndexLow;
    return status;
}

bool sameFileOnDisk(const std::string& one, const std::string& other) {
    const FileStatus a = fileStatus(one);
    if (a.kind == FileKind::Missing) return false;
    const FileStatus b = fileStatus(other);
    return b.kind != FileKind::Missing && a.volume == b.volume && a.index == b.index;
}

std::string currentFolder() {
    // The length asked first, and again if the folder changed in between; no limit of 260.
    std::vector<wchar_t> folder(MAX_PATH);
    while (true) {
        const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
        if (length == 0) return {};
        if (length < folder.size()) return win32::narrow(std::wstring_view(folder.data(), length));
        folder.resize(length + 1);
    }
}

int enterFolder(const std::string& folder) {
    std::wstring wide;
    if (!win32::widen(folder, wide)) return EILSEQ;
    return SetCurrentDirectoryW(wide.c_str()) ? 0 : win32::errnoFor(GetLastError());
}

}  // namespace vexaro::runtime
