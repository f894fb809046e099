// UTF-8 inside the program, UTF-16 at every Windows call; and Windows' error codes told as the
// errno values the runtime's messages know. Windows only.
#pragma once

#include <string>
#include <string_view>

namespace vexaro::runtime::win32 {

// The UTF-16 form of a UTF-8 text. False, with `wide` empty, when the bytes are not valid UTF-8:
// such a name is refused rather than turned into another one.
bool widen(std::string_view utf8, std::wstring& wide);

// A path as Windows' file calls take it: a path whose full form is longer than the classic limit
// (MAX_PATH, 260, less room for a file name in a folder) becomes that full form behind the prefix
// "\\?\" ("\\?\UNC\" for a share), which every call takes up to 32,767 characters long; others
// stay as given.
std::wstring longPathForm(const std::wstring& path);

// widen() and then longPathForm(): what every file call of the runtime hands to Windows.
bool widenPath(std::string_view utf8, std::wstring& wide);

// The UTF-16 form of a UTF-8 text to show; bytes that are not UTF-8 become U+FFFD.
std::wstring widenForDisplay(std::string_view utf8);

// The UTF-8 form of a UTF-16 text; a lone surrogate becomes U+FFFD.
std::string narrow(std::wstring_view wide);

// The errno value whose Spanish reason (messages::reasonFor) tells what the Windows error code
// means for a file: ERROR_SHARING_VIOLATION is EBUSY, ERROR_DISK_FULL is ENOSPC, and so on.
int errnoFor(unsigned long windowsError);

}  // namespace vexaro::runtime::win32
