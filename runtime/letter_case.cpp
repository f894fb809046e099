#include "runtime/letter_case.h"

#include "runtime/printable_name.h"

namespace vexaro::runtime {

namespace {

// The code point at `at`, moving past it; a byte that starts no valid sequence stands for itself,
// marked above the code point range so that it equals only the same byte.
char32_t next(std::string_view text, std::size_t& at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    char32_t point = byte;
    const std::size_t length = byte < 0x80 ? 1 : decodeCharacter(text.substr(at), point);
    if (length == 0) {
        ++at;
        return 0x110000 + byte;
    }
    at += length;
    return point;
}

// The small letter for a capital one; any other code point as it is.
char32_t folded(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;  // À to Þ, not ×
    if (c == 0x178) return 0xFF;                             // Ÿ
    // Latin Extended-A: capital and small letters in pairs, the capital first, around ı and ĸ.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

}  // namespace

bool sameIgnoringLetterCase(std::string_view one, std::string_view other) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < one.size() && j < other.size()) {
        if (folded(next(one, i)) != folded(next(other, j))) return false;
    }
    return i == one.size() && j == other.size();
}

}  // namespace vexaro::runtime
