#include "runtime/printable_name.h"

#include <algorithm>

namespace vexaro::runtime {

namespace {

bool isControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

// The code point of the UTF-8 sequence at the start of `text` and its length, or a length of 0
// when it is not a valid, shortest sequence.
std::size_t decode(std::string_view text, char32_t& point) {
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

bool changesWhatIsShown(char32_t point) {
    return (point >= 0x80 && point <= 0x9F) || point == 0x061C || point == 0x200E || point == 0x200F ||
           (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069) || point == 0x2028 ||
           point == 0x2029;
}

// The character at the start of `text`: how many bytes it takes, and whether they are shown escaped.
struct Piece {
    std::size_t length;
    bool escaped;
};

Piece pieceAt(std::string_view text) {
    const auto byte = static_cast<unsigned char>(text[0]);
    if (byte < 0x80) return {1, isControl(byte)};
    char32_t point = 0;
    const std::size_t length = decode(text, point);
    if (length == 0) return {1, byte <= 0x9F};  // a lone byte that a Latin-1 reading takes for C1
    return {length, changesWhatIsShown(point)};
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
        } else {
            text.append(name, at, piece.length);
        }
        at += piece.length;
    }
    return text;
}

}  // namespace vexaro::runtime
