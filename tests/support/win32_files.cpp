#include "tests/support/win32_files.h"

#include <windows.h>

#include <stdexcept>

#include "runtime/platform/win32_text.h"

namespace vexaro::testing {

namespace {

std::wstring wide(const std::string& name) {
    std::wstring result;
    if (!runtime::win32::widen(name, result)) throw std::runtime_error("not UTF-8: " + name);
    return result;
}

}  // namespace

HeldOpenFile::HeldOpenFile(const std::string& name)
    : handle_(CreateFileW(wide(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr)) {
    if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot hold " + name + " open");
}

HeldOpenFile::~HeldOpenFile() {
    CloseHandle(handle_);
}

void moveFolderTimeOn(const std::string& folder) {
    const HANDLE handle = CreateFileW(wide(folder).c_str(), FILE_WRITE_ATTRIBUTES | FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open the folder " + folder);
    FILETIME written{};
    bool done = GetFileTime(handle, nullptr, nullptr, &written);
    ULARGE_INTEGER time{};
    time.LowPart = written.dwLowDateTime;
    time.HighPart = written.dwHighDateTime;
    time.QuadPart += 10'000'000;  // one second in 100 ns steps
    written.dwLowDateTime = time.LowPart;
    written.dwHighDateTime = time.HighPart;
    done = done && SetFileTime(handle, nullptr, nullptr, &written);
    CloseHandle(handle);
    if (!done) throw std::runtime_error("cannot change the time of " + folder);
}

void setReadOnly(const std::string& name, bool readOnly) {
    const std::wstring path = wide(name);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) throw std::runtime_error("no file " + name);
    const DWORD changed =
        readOnly ? attributes | FILE_ATTRIBUTE_READONLY : attributes & ~FILE_ATTRIBUTE_READONLY;
    if (!SetFileAttributesW(path.c_str(), changed)) throw std::runtime_error("cannot change " + name);
}

}  // namespace vexaro::testing
