// The engine speaks UTF-8; every Windows call takes UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace vexaro::ui::win32 {

std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view text);

// A message box prompt: each carriage return, alone or before a line feed, becomes CR LF, which
// the message box shows as a new line; bytes that are not UTF-8 are read as the windows read a
// name's (runtime::utf8OrLatin1).
std::wstring promptLines(std::string_view utf8Prompt);

}  // namespace vexaro::ui::win32
