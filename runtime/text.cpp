/*
 * Cuts, builds and formats byte strings; trim and substring return views into the caller's text,
 * which must outlive them.
 */
#include "runtime/text.h"

namespace vexaro::runtime {

std::string_view trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string_view substring(std::string_view text, std::size_t start, std::size_t length) {
    if (start < 1 || start > text.size()) return {};
    // From "abcd", start 3 and length 9 give "cd".
    return text.substr(start - 1, length);
}

std::string characterFromCode(int code) {
    return std::string(1, static_cast<char>(code & 0xFF));
}

std::string numberToText(std::int64_t number) {
    // Negating as unsigned keeps the lowest int64 value from overflowing.
    const std::uint64_t magnitude =
        number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    std::string text(1, number < 0 ? '-' : ' ');
    text += std::to_string(magnitude);
    return text;
}

}  // namespace vexaro::runtime
