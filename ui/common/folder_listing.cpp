#include "ui/common/folder_listing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <string_view>
#include <system_error>

namespace vexaro::ui {

namespace {

char lowerAscii(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool endsWithIgnoringCase(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
}

// Bytes compared as unsigned, so that a name with letters outside ASCII sorts after the plain
// ones on every machine, whatever the signedness of char.
bool lowerByteBefore(char x, char y) {
    return static_cast<unsigned char>(lowerAscii(x)) < static_cast<unsigned char>(lowerAscii(y));
}

// Name order ignoring letter case; names that differ only in case keep a fixed order.
bool nameOrder(const std::string& a, const std::string& b) {
    const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lowerByteBefore);
    const bool greater =
        std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lowerByteBefore);
    return less || (!greater && a < b);
}

// A name as the runtime takes it back: the file system's own bytes on POSIX, UTF-8 on Windows,
// where the narrow form would be the ANSI code page and lose what it cannot hold.
std::string nameBytes(const std::filesystem::path& name) {
#ifdef _WIN32
    const std::u8string text = name.u8string();
    return std::string(text.begin(), text.end());
#else
    return name.string();
#endif
}

bool isHidden(const std::string& name) {
    return !name.empty() && name.front() == '.';
}

}  // namespace

bool isCombinationFileName(const std::string& name) {
    static constexpr std::array<std::string_view, 3> kPatterns = {".txt", ".asc", ".lot"};
    return std::any_of(kPatterns.begin(), kPatterns.end(),
                       [&](std::string_view suffix) { return endsWithIgnoringCase(name, suffix); });
}

std::vector<std::string> combinationFiles(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        std::error_code error;
        if (!entry.is_regular_file(error)) continue;
        std::string name = nameBytes(entry.path().filename());
        if (!isHidden(name) && isCombinationFileName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), nameOrder);
    return names;
}

FileListing fileListingKeeping(const std::filesystem::path& folder, const std::string& chosen) {
    FileListing listing{combinationFiles(folder), -1};
    if (chosen.empty()) return listing;
    const auto found = std::find(listing.names.begin(), listing.names.end(), chosen);
    if (found != listing.names.end()) listing.selected = found - listing.names.begin();
    return listing;
}

FileListing startFileListing(const std::filesystem::path& folder) {
    try {
        return {combinationFiles(folder), -1};
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<std::string> subfolders(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        if (!it->is_directory(typeError)) continue;
        std::string name = nameBytes(it->path().filename());
        if (!isHidden(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), nameOrder);
    return names;
}

std::vector<std::string> pathFolders(const std::filesystem::path& folder) {
    std::vector<std::string> folders;
    const std::filesystem::path normal = folder.lexically_normal();
    for (const std::filesystem::path& part : normal) {
        std::string name = nameBytes(part);
        if (name.empty()) continue;
        // "C:" and "\" of a Windows path make one root entry.
        if (folders.size() == 1 && normal.has_root_name() && part == normal.root_directory()) {
            folders.front() += name;
            continue;
        }
        folders.push_back(std::move(name));
    }
    return folders;
}

}  // namespace vexaro::ui
