/*
 * Converts between UTF-8 and UTF-16 by calling the system twice, once to measure and once to fill
 * a string of that length, and builds message box prompts on top.
 */
#include "ui/win32/wide_text.h"

#include <windows.h>

#include "runtime/printable_name.h"

namespace vexaro::ui::win32 {

std::wstring wide(std::string_view utf8Text) {
    // The system call fails on a size of zero, so empty text is answered here.
    if (utf8Text.empty()) return {};
    const int size = static_cast<int>(utf8Text.size());
    // With an explicit size no terminator is counted; with flags 0 malformed bytes become
    // replacement marks, not an error.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8Text.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8Text.data(), size, text.data(), length);
    return text;
}

std::string utf8(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

std::wstring promptLines(std::string_view utf8Prompt) {
    // A name's bytes in it are shown as the list shows them, never as replacement marks.
    const std::wstring text = wide(runtime::utf8OrLatin1(utf8Prompt));
    std::wstring lines;
    lines.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r') {
            lines += text[i];
            continue;
        }
        lines += L"\r\n";
        // The pair is already written, so its line feed is skipped; otherwise one break would show
        // as two.
        if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    }
    return lines;
}

}  // namespace vexaro::ui::win32
