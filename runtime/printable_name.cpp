#include "runtime/printable_name.h"

#include <algorithm>

namespace vexaro::runtime {

namespace {

bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string printableName(std::string_view name) {
    if (std::none_of(name.begin(), name.end(), isControl)) return std::string(name);
    std::string text;
    text.reserve(name.size() + 8);
    for (const char c : name) {
        if (!isControl(c)) {
            text += c;
            continue;
        }
        text += '\\';
        switch (c) {
            case '\a':
                text += 'a';
                break;
            case '\b':
                text += 'b';
                break;
            case '\t':
                text += 't';
                break;
            case '\n':
                text += 'n';
                break;
            case '\v':
                text += 'v';
                break;
            case '\f':
                text += 'f';
                break;
            case '\r':
                text += 'r';
                break;
            default: {
                const auto byte = static_cast<unsigned char>(c);
                text += static_cast<char>('0' + (byte >> 6));
                text += static_cast<char>('0' + ((byte >> 3) & 7));
                text += static_cast<char>('0' + (byte & 7));
            }
        }
    }
    return text;
}

}  // namespace vexaro::runtime
