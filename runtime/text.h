// The text functions the handlers use. Texts are byte strings: one byte is one character, as in
// the Latin-1 files the program handles.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexaro::runtime {

// The text without the space characters at both of its ends.
std::string_view trim(std::string_view text);

// At most `length` characters from position `start` (1 = first); fewer at the end, none beyond.
std::string_view substring(std::string_view text, std::size_t start, std::size_t length);

// A one-character text holding the character with that code (0 to 255).
std::string characterFromCode(int code);

// A space (a minus sign if negative), then the decimal digits: 10 gives " 10".
std::string numberToText(std::int64_t number);

}  // namespace vexaro::runtime
