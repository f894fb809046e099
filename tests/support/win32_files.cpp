/*
 * Puts files into states that get in a program's way: one held open with a share mode of 0, one
 * with its read-only attribute changed. Both take a UTF-8 name and widen it for the wide-character
 * calls. A name that is not UTF-8 or a call that fails throws runtime_error, so a test stops
 * before relying on a state it did not get.
 */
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

void setReadOnly(const std::string& name, bool readOnly) {
    const std::wstring path = wide(name);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) throw std::runtime_error("no file " + name);
    // Only the one bit changes; the other attributes are written back as they were read.
    const DWORD changed =
        readOnly ? attributes | FILE_ATTRIBUTE_READONLY : attributes & ~FILE_ATTRIBUTE_READONLY;
    if (!SetFileAttributesW(path.c_str(), changed)) throw std::runtime_error("cannot change " + name);
}

}  // namespace vexaro::testing
