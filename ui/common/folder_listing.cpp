#include "ui/common/folder_listing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <string_view>
#include <system_error>

#include "runtime/folder_members.h"

namespace vexaro::ui {

namespace {

// A-Z only: the lists sort the same whatever the program's locale.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool endsWithIgnoringCase(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
}

// Names in name order ignoring letter case; names that differ only in case keep a fixed order.
// Each name is lowered once, and the lowered copies compared as bytes (std::string compares them
// as unsigned), so that a name with letters outside ASCII sorts after the plain ones on every
// machine, whatever the signedness of char.
void sortByName(std::vector<std::string>& names) {
    struct Keyed {
        std::string key;
        std::string name;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names) {
        std::string key = name;
        for (char& c : key) c = lowerAscii(c);
        keyed.push_back({std::move(key), std::move(name)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int order = a.key.compare(b.key);
        return order < 0 || (order == 0 && a.name < b.name);
    });
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::move(keyed[i].name);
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
    for (runtime::FolderMember& member : runtime::folderMembers(folder))
        if (member.isFile && !isHidden(member.name) && isCombinationFileName(member.name))
            names.push_back(std::move(member.name));
    sortByName(names);
    return names;
}

FileListing fileListingKeeping(const std::filesystem::path& folder, const std::string& chosen) {
    FileListing listing{combinationFiles(folder), -1};
    if (chosen.empty()) return listing;
    const auto found = std::find(listing.names.begin(), listing.names.end(), chosen);
    if (found != listing.names.end()) listing.selected = found - listing.names.begin();
    return listing;
}

StartFolder readStartFolder(const std::filesystem::path& folder) {
    StartFolder start;
    try {
        for (runtime::FolderMember& member : runtime::folderMembers(folder)) {
            if (isHidden(member.name)) continue;
            if (member.isFolder)
                start.subfolders.push_back(std::move(member.name));
            else if (member.isFile && isCombinationFileName(member.name))
                start.files.names.push_back(std::move(member.name));
        }
    } catch (const std::exception&) {
        return {};
    }
    sortByName(start.files.names);
    sortByName(start.subfolders);
    return start;
}

std::vector<std::string> subfolders(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    try {
        for (runtime::FolderMember& member : runtime::folderMembers(folder))
            if (member.isFolder && !isHidden(member.name)) names.push_back(std::move(member.name));
    } catch (const std::filesystem::filesystem_error&) {
        return {};
    }
    sortByName(names);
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
