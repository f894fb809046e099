// The name that opens standard input afresh, on every system: a file given as standard input from
// its start, a pipe as it comes. Linux has it; on Windows the runtime's calls (platform/win32_*)
// give it that meaning, so that "-" is the same name, with the same messages, on both.
#pragma once

#include <string_view>

namespace vexaro::runtime {

inline constexpr const char* kStandardInputPath = "/dev/stdin";

inline bool namesStandardInput(std::string_view path) {
    return path == kStandardInputPath;
}

}  // namespace vexaro::runtime
