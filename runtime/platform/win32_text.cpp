// Between the program's UTF-8 and Windows' UTF-16, and from Windows' error codes to errno values.
#include "runtime/platform/win32_text.h"

#include <windows.h>

#include <cerrno>

namespace vexaro::runtime {

namespace win32 {

bool widen(std::string_view utf8, std::wstring& wide) {
    wide.clear();
    // MultiByteToWideChar fails when told a size of 0, so without this an empty text would be
    // reported as invalid UTF-8.
    if (utf8.empty()) return true;
    const int size = static_cast<int>(utf8.size());
    // Without a buffer the call only checks and measures, so invalid bytes are refused here while
    // wide is still empty. The size is passed, so no terminator is counted: the two bytes C3 A9
    // give length 1.
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length <= 0) return false;
    wide.resize(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
    return true;
}

std::wstring widenForDisplay(std::string_view utf8) {
    std::wstring wide;
    if (utf8.empty()) return wide;
    const int size = static_cast<int>(utf8.size());
    // Flag 0 instead of MB_ERR_INVALID_CHARS makes the call replace bad bytes rather than fail.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (length <= 0) return wide;
    wide.resize(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::wstring longPathForm(const std::wstring& path) {
    // 248: the longest folder CreateDirectoryW takes, so a folder's own name fits in its form too.
    constexpr std::size_t kClassicLimit = 248;
    if (path.empty() || path.rfind(L"\\\\?\\", 0) == 0 || path.rfind(L"\\\\.\\", 0) == 0) return path;
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    // needed counts the closing null: a full path of 247 characters gives 248 and stays as given,
    // one of 248 gives 249 and is prefixed.
    if (needed == 0 || needed - 1 < kClassicLimit) return path;
    std::wstring full(needed, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    // On success written leaves out the null, so it is below needed; otherwise the current folder
    // may have changed to a longer one between the calls, and the path goes back unchanged.
    if (written == 0 || written >= needed) return path;
    // Cuts the slot of the null. Next, a share loses its two leading backslashes: \\srv\d\x
    // becomes \\?\UNC\srv\d\x.
    full.resize(written);
    // The full form has only backslashes, and no "." or ".." left: \\?\ takes the name literally.
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

bool widenPath(std::string_view utf8, std::wstring& wide) {
    if (!widen(utf8, wide)) return false;
    wide = longPathForm(wide);
    return true;
}

std::string narrow(std::wstring_view wide) {
    std::string utf8;
    if (wide.empty()) return utf8;
    const int size = static_cast<int>(wide.size());
    // For CP_UTF8 the last two arguments must be null, or the call fails.
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return utf8;
    utf8.resize(static_cast<std::size_t>(length));
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

// Call it only after a failure: 0, like every code not listed, comes out as EIO.
int errnoFor(unsigned long windowsError) {
    switch (windowsError) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_BAD_UNIT:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_INVALID_ACCESS:
        case ERROR_PRIVILEGE_NOT_HELD:
        case ERROR_CANNOT_MAKE:
        case ERROR_NETWORK_ACCESS_DENIED:
            return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
        case ERROR_DRIVE_LOCKED:
            return EBUSY;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_FILE_TOO_LARGE:
            return EFBIG;
        case ERROR_FILENAME_EXCED_RANGE:
        // Despite its name, this code is Windows' "file name is too long".
        case ERROR_BUFFER_OVERFLOW:
            return ENAMETOOLONG;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
            return EINVAL;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_CANT_RESOLVE_FILENAME:
            return ELOOP;
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
        case ERROR_PIPE_NOT_CONNECTED:
            return EPIPE;
        default:
            // A failure of the disk or the device (ERROR_CRC, ERROR_READ_FAULT, ERROR_NOT_READY...).
            return EIO;
    }
}

}  // namespace win32

}  // namespace vexaro::runtime
