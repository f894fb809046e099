// How a fuzz target reports a result that differs from the model: what was run and what differs,
// then abort(), which libFuzzer records as a finding with the input that caused it.
#pragma once

#include <string>
#include <string_view>

namespace vexaro::fuzz {

// Printable form of bytes: CR, LF and other control bytes as \r, \n, \xNN; long texts cut short.
std::string shown(std::string_view bytes);

[[noreturn]] void mismatch(const std::string& context, const std::string& what, std::string_view expected,
                           std::string_view actual);

// Calls mismatch unless expected == actual.
inline void expectSame(const std::string& context, const std::string& what, std::string_view expected,
                       std::string_view actual) {
    if (expected != actual) mismatch(context, what, expected, actual);
}

}  // namespace vexaro::fuzz
