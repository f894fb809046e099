// Where the folder part of a path ends: the temporary file of an output goes beside its target.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vexaro::runtime {

// Windows takes \ and / alike, and the colon of "C:NAME" ends a drive's current folder.
#ifdef _WIN32
inline constexpr std::string_view kFolderSeparators = "\\/:";
#else
inline constexpr std::string_view kFolderSeparators = "/";
#endif

// The index of the separator that ends the folder part of `path`; npos for a bare name.
inline std::size_t folderEnd(std::string_view path) {
    return path.find_last_of(kFolderSeparators);
}

// The folder that holds `path`, as the system is to open it: "." for a bare name.
inline std::string folderOf(const std::string& path) {
    const std::size_t slash = folderEnd(path);
    if (slash == std::string::npos) return ".";
    // "/A", "C:\\A" and "C:A" keep the separator: without it they would name another folder.
    if (slash == 0 || path[slash] == ':' || path[slash - 1] == ':') return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

// The bare name at the end of `path`.
inline std::string nameOf(const std::string& path) {
    const std::size_t slash = folderEnd(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace vexaro::runtime
