// Where the folder part of a path ends: the temporary file of an output goes beside its target.
#pragma once

#include <cstddef>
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

}  // namespace vexaro::runtime
