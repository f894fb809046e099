#include "runtime/platform/win32_handle_facts.h"

#include <cstdint>
#include <cstring>

namespace vexaro::runtime::win32 {

namespace {

DWORD high(std::uint64_t value) {
    return static_cast<DWORD>(value >> 32);
}

DWORD low(std::uint64_t value) {
    return static_cast<DWORD>(value & 0xFFFFFFFFu);
}

FILETIME fileTime(const LARGE_INTEGER& ticks) {
    const auto value = static_cast<std::uint64_t>(ticks.QuadPart);
    return FILETIME{low(value), high(value)};
}

// The serial number of the volume that holds the current folder, as its handle tells it; 0 when
// it cannot be told.
DWORD currentVolume() {
    const HANDLE folder =
        CreateFileW(L".", FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) return 0;
    BY_HANDLE_FILE_INFORMATION about{};
    const bool told = GetFileInformationByHandle(folder, &about) != 0;
    CloseHandle(folder);
    return told ? about.dwVolumeSerialNumber : 0;
}

}  // namespace

bool describeHandle(HANDLE handle, BY_HANDLE_FILE_INFORMATION& about) {
    if (GetFileInformationByHandle(handle, &about)) return true;
    const DWORD error = GetLastError();
    FILE_BASIC_INFO basic{};
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) ||
        !GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard)) {
        SetLastError(error);
        return false;
    }
    about = {};
    about.dwFileAttributes = basic.FileAttributes;
    about.ftCreationTime = fileTime(basic.CreationTime);
    about.ftLastAccessTime = fileTime(basic.LastAccessTime);
    about.ftLastWriteTime = fileTime(basic.LastWriteTime);
    const auto size = static_cast<std::uint64_t>(standard.EndOfFile.QuadPart);
    about.nFileSizeHigh = high(size);
    about.nFileSizeLow = low(size);
    about.nNumberOfLinks = standard.NumberOfLinks;
    // Without its identity the file is never taken for another (index 0).
    FILE_ID_INFO id{};
    if (GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id)) {
        std::uint64_t index = 0;
        std::memcpy(&index, id.FileId.Identifier, sizeof index);
        // Wine tells no volume for a file handed as standard input: the current folder's is taken,
        // where such a file almost always lies. One of another volume may then be taken for a file
        // of the same number here, which only makes an output refused.
        about.dwVolumeSerialNumber =
            id.VolumeSerialNumber != 0 ? static_cast<DWORD>(id.VolumeSerialNumber) : currentVolume();
        about.nFileIndexHigh = high(index);
        about.nFileIndexLow = low(index);
    }
    return true;
}

}  // namespace vexaro::runtime::win32
