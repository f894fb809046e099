#include "ui/win32/start_place.h"

#include <windows.h>
// after windows.h
#include <shellapi.h>

#include "ui/win32/wide_text.h"

namespace vexaro::ui::win32 {

namespace {

std::wstring firstArgument(const wchar_t* commandLine) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(commandLine, &count);
    if (arguments == nullptr) return {};
    std::wstring first = count > 1 ? arguments[1] : L"";
    LocalFree(arguments);
    return first;
}

std::wstring fullPath(const std::wstring& given) {
    const DWORD needed = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return {};
    std::wstring full(needed, L'\0');
    const DWORD written = GetFullPathNameW(given.c_str(), needed, full.data(), nullptr);
    if (written == 0 || written >= needed) return {};
    full.resize(written);
    // A short name (SORTEO~1.ASC), as some programs pass, becomes the name File1 lists.
    const DWORD longNeeded = GetLongPathNameW(full.c_str(), nullptr, 0);
    if (longNeeded == 0) return full;
    std::wstring longForm(longNeeded, L'\0');
    const DWORD longWritten = GetLongPathNameW(full.c_str(), longForm.data(), longNeeded);
    if (longWritten == 0 || longWritten >= longNeeded) return full;
    longForm.resize(longWritten);
    return longForm;
}

}  // namespace

std::string enterStartPlace(const wchar_t* commandLine) {
    const std::wstring given = firstArgument(commandLine);
    if (given.empty()) return {};
    const std::wstring full = fullPath(given);
    if (full.empty()) return {};
    const DWORD attributes = GetFileAttributesW(full.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        SetCurrentDirectoryW(full.c_str());
        return {};
    }
    // A file, or a name that is not there: its folder, with the name chosen if it is listed.
    const std::size_t cut = full.find_last_of(L"\\/");
    if (cut == std::wstring::npos) return {};
    // The root keeps its backslash: "C:" alone would be the drive's current folder.
    const std::wstring folder = full.substr(0, cut == 2 && full[1] == L':' ? cut + 1 : cut);
    if (!SetCurrentDirectoryW(folder.c_str())) return {};
    return utf8(full.substr(cut + 1));
}

}  // namespace vexaro::ui::win32
