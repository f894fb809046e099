// The program's names are UTF-8 everywhere. A std::filesystem::path made from a plain std::string
// takes its bytes in the system's narrow code page, which on Windows is the ANSI one: "Łódź" would
// reach Windows as another name. These go through char8_t, which is UTF-8 on every system.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vexaro::runtime {

inline std::filesystem::path utf8Path(std::string_view name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

inline std::string utf8Name(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace vexaro::runtime
