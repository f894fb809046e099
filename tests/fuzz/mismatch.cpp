/*
 * Turns the two sides of a failed comparison into printable text, writes them to stderr with the
 * run that gave them, then aborts.
 */
#include "tests/fuzz/mismatch.h"

#include <cstdio>
#include <cstdlib>

namespace vexaro::fuzz {

std::string shown(std::string_view bytes) {
    constexpr std::size_t kShownAtMost = 2000;
    std::string text;
    for (std::size_t i = 0; i < bytes.size() && i < kShownAtMost; ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control bytes;
        // unsigned, they are copied as they are.
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r') {
            text += "\\r";
        } else if (c == '\n') {
            text += "\\n";
        } else if (c == '\\') {
            // Doubled, so a real backslash followed by n cannot be taken for an escaped LF.
            text += "\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        } else {
            text += static_cast<char>(c);
        }
    }
    if (bytes.size() > kShownAtMost) text += "... (" + std::to_string(bytes.size()) + " bytes)";
    return text;
}

void mismatch(const std::string& context, const std::string& what, std::string_view expected,
              std::string_view actual) {
    std::fprintf(stderr,
                 "\n=== MISMATCH with the model: %s\n--- run: %s\n--- expected: %s\n--- actual:   %s\n",
                 what.c_str(), context.c_str(), shown(expected).c_str(), shown(actual).c_str());
    std::abort();
}

}  // namespace vexaro::fuzz
