#include "runtime/printable_name.h"

#include <algorithm>
#include <iterator>

namespace vexaro::runtime {

namespace {

bool isControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::size_t decodeCharacter(std::string_view text, char32_t& point) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        point = (point << 6) | (next & 0x3F);
    }
    const char32_t smallest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
    if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return length;
}

std::string utf8OrLatin1(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    std::size_t runStart = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        char32_t point = 0;
        const std::size_t length = byte < 0x80 ? 1 : decodeCharacter(text.substr(at), point);
        if (length > 0) {
            at += length;
            continue;
        }
        shown.append(text.substr(runStart, at - runStart));
        shown += static_cast<char>(0xC0 | (byte >> 6));
        shown += static_cast<char>(0x80 | (byte & 0x3F));
        runStart = ++at;
    }
    shown.append(text.substr(runStart));
    return shown;
}

namespace {

// The invisible format characters (Unicode's category Cf, as of Unicode 15.1) with the tag block
// whole: they show as nothing, or turn the text around, so two names that differ by them look
// alike. In order, for the search below.
struct Range {
    char32_t first;
    char32_t last;
};
// clang-format off
constexpr Range kFormatCharacters[] = {
    {0xAD, 0xAD},        // soft hyphen
    {0x600, 0x605},      // Arabic number signs
    {0x61C, 0x61C},      // Arabic letter mark
    {0x6DD, 0x6DD},      // Arabic end of ayah
    {0x70F, 0x70F},      // Syriac abbreviation mark
    {0x890, 0x891},      // Arabic pound and piastre marks above
    {0x8E2, 0x8E2},      // Arabic disputed end of ayah
    {0x180E, 0x180E},    // Mongolian vowel separator
    {0x200B, 0x200F},    // zero width space, joiners, left-to-right and right-to-left marks
    {0x202A, 0x202E},    // bidirectional embeddings and overrides
    {0x2060, 0x2064},    // word joiner, invisible operators
    {0x2066, 0x206F},    // bidirectional isolates, deprecated format characters
    {0xFEFF, 0xFEFF},    // zero width no-break space (byte order mark)
    {0xFFF9, 0xFFFB},    // interlinear annotation
    {0x110BD, 0x110BD},  // Kaithi number sign
    {0x110CD, 0x110CD},  // Kaithi number sign above
    {0x13430, 0x1343F},  // Egyptian hieroglyph format controls
    {0x1BCA0, 0x1BCA3},  // shorthand format controls
    {0x1D173, 0x1D17A},  // musical symbol format controls
    {0xE0000, 0xE007F},  // tag characters
};
// clang-format on

constexpr bool inOrder() {
    for (std::size_t i = 0; i < std::size(kFormatCharacters); ++i) {
        if (kFormatCharacters[i].first > kFormatCharacters[i].last) return false;
        if (i > 0 && kFormatCharacters[i - 1].last >= kFormatCharacters[i].first) return false;
    }
    return true;
}
static_assert(inOrder(), "the search below needs the ranges in order, apart");

bool isFormatCharacter(char32_t point) {
    const Range* end = std::end(kFormatCharacters);
    const Range* range = std::lower_bound(std::begin(kFormatCharacters), end, point,
                                          [](const Range& r, char32_t p) { return r.last < p; });
    return range != end && range->first <= point;
}

}  // namespace

bool isShownEscaped(char32_t point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x2028 || point == 0x2029 ||
           isFormatCharacter(point);
}

namespace {

// The character at the start of `text`: how many bytes it takes, and whether they are shown escaped.
struct Piece {
    std::size_t length;
    bool escaped;
    bool latin1 = false;  // a lone byte of a Latin-1 name: shown as that character, in UTF-8
};

Piece pieceAt(std::string_view text) {
    const auto byte = static_cast<unsigned char>(text[0]);
    if (byte < 0x80) return {1, isControl(byte)};
    char32_t point = 0;
    const std::size_t length = decodeCharacter(text, point);
    // A lone byte: a Latin-1 reading takes 0x80 to 0x9F for C1 controls, the rest for letters.
    if (length == 0) return {1, byte <= 0x9F, byte > 0x9F};
    return {length, isShownEscaped(point)};
}

void escape(unsigned char byte, std::string& text) {
    text += '\\';
    switch (byte) {
        case '\a':
            text += 'a';
            return;
        case '\b':
            text += 'b';
            return;
        case '\t':
            text += 't';
            return;
        case '\n':
            text += 'n';
            return;
        case '\v':
            text += 'v';
            return;
        case '\f':
            text += 'f';
            return;
        case '\r':
            text += 'r';
            return;
        default:
            text += static_cast<char>('0' + (byte >> 6));
            text += static_cast<char>('0' + ((byte >> 3) & 7));
            text += static_cast<char>('0' + (byte & 7));
    }
}

}  // namespace

std::string printableName(std::string_view name) {
    const auto plain = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x7F;
    };
    if (std::all_of(name.begin(), name.end(), plain)) return std::string(name);
    std::string text;
    text.reserve(name.size() + 8);
    for (std::size_t at = 0; at < name.size();) {
        const Piece piece = pieceAt(name.substr(at));
        if (piece.escaped) {
            for (std::size_t i = 0; i < piece.length; ++i)
                escape(static_cast<unsigned char>(name[at + i]), text);
        } else if (piece.latin1) {
            const auto byte = static_cast<unsigned char>(name[at]);
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        } else {
            text.append(name, at, piece.length);
        }
        at += piece.length;
    }
    return text;
}

}  // namespace vexaro::runtime
