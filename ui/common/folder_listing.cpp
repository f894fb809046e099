/*
 * Turns the members of a folder, as the runtime reads them, into the sorted names that the
 * window's lists show, and works on paths for the same window. The listing functions drop hidden
 * members, pick by kind and, for files, by ending, and pass what is left to sortByName. They
 * differ when the folder cannot be read: combinationFiles and fileListingKeeping let the exception
 * out, while readStartFolder and subfolders give empty lists. droppedFile applies the same tests
 * to a single path, so a name it accepts is one the file list can hold. No state is kept between
 * calls.
 */
#include "ui/common/folder_listing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <string_view>
#include <system_error>

#include "runtime/file_status.h"
#include "runtime/folder_members.h"
#include "runtime/messages.h"

namespace vexaro::ui {

namespace {

// A-Z only: the lists sort the same whatever the program's locale.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool endsWithIgnoringCase(std::string_view name, std::string_view suffix) {
    // Without this test, name.end() minus the suffix length would point before the start of a
    // shorter name.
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
        // The name is moved out, so the entries of names are spent until the last loop fills them
        // again; names keeps its size, which that loop counts on.
        keyed.push_back({std::move(key), std::move(name)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int order = a.key.compare(b.key);
        // std::sort does not keep equal elements in place, so equal keys are settled by the names
        // as spelled: "A.txt" comes before "a.txt", since 'A' is 0x41 and 'a' 0x61.
        return order < 0 || (order == 0 && a.name < b.name);
    });
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::move(keyed[i].name);
}

bool isHidden(const std::string& name) {
    return !name.empty() && name.front() == '.';
}

}  // namespace

bool isCombinationFileName(const std::string& name) {
    static constexpr std::array<std::string_view, 3> kPatterns = {".txt", ".asc", ".lot"};
    // Only the ending counts, so a bare ".txt" passes here; the callers leave it out as hidden.
    return std::any_of(kPatterns.begin(), kPatterns.end(),
                       [&](std::string_view suffix) { return endsWithIgnoringCase(name, suffix); });
}

std::vector<std::string> combinationFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (runtime::FolderMember& member : runtime::folderMembers(folder))
        if (member.isFile && !isHidden(member.name) && isCombinationFileName(member.name))
            names.push_back(std::move(member.name));
    sortByName(names);
    return names;
}

FileListing fileListingKeeping(const std::string& folder, const std::string& chosen) {
    FileListing listing{combinationFiles(folder), -1};
    if (chosen.empty()) return listing;
    // The match is exact, letter case included: a file renamed from "A.TXT" to "a.txt" is still
    // listed but loses the selection.
    const auto found = std::find(listing.names.begin(), listing.names.end(), chosen);
    if (found != listing.names.end()) listing.selected = found - listing.names.begin();
    return listing;
}

StartFolder readStartFolder(const std::string& folder) {
    StartFolder start;
    try {
        for (runtime::FolderMember& member : runtime::folderMembers(folder)) {
            // Tested before the kind, so that hidden files and hidden folders are both left out.
            if (isHidden(member.name)) continue;
            if (member.isFolder)
                start.subfolders.push_back(std::move(member.name));
            else if (member.isFile && isCombinationFileName(member.name))
                start.files.names.push_back(std::move(member.name));
        }
    } catch (const std::exception&) {
        // A failure halfway through the reading also drops the names gathered so far: the window
        // gets whole lists or empty ones.
        return {};
    }
    sortByName(start.files.names);
    sortByName(start.subfolders);
    return start;
}

std::vector<std::string> subfolders(const std::string& folder) {
    std::vector<std::string> names;
    try {
        for (runtime::FolderMember& member : runtime::folderMembers(folder))
            if (member.isFolder && !isHidden(member.name)) names.push_back(std::move(member.name));
    } catch (const std::system_error&) {
        // Other exceptions, such as std::bad_alloc, go on to the caller.
        return {};
    }
    sortByName(names);
    return names;
}

DroppedFile droppedFile(const std::string& startFolder, const std::string& droppedPath) {
#ifdef _WIN32
    const std::size_t cut = droppedPath.find_last_of("\\/");
#else
    const std::size_t cut = droppedPath.rfind('/');
#endif
    const std::string name = cut == std::string::npos ? droppedPath : droppedPath.substr(cut + 1);
    // A path with no separator is taken from the current folder. For "/a.txt" the cut is at 0, and
    // the one character kept makes the folder "/" instead of an empty text.
    const std::string folder = cut == std::string::npos ? "." : droppedPath.substr(0, cut == 0 ? 1 : cut);
    const std::string quoted = runtime::messages::quoted(name);
    // The folder is tested first, so a file from elsewhere is refused for its place even when its
    // kind would be refused too.
    if (!runtime::sameFileOnDisk(folder, startFolder))
        return {{},
                "El archivo " + quoted +
                    " está en otra carpeta. VEXARO solo opera en la carpeta en la que se ha iniciado: "
                    "copie el archivo en ella, o inicie VEXARO en la carpeta del archivo."};
    if (runtime::fileStatus(droppedPath).kind != runtime::FileKind::Regular || isHidden(name) ||
        !isCombinationFileName(name))
        return {{}, "El archivo " + quoted + " no es un archivo de combinaciones (.txt, .asc o .lot)."};
    return {name, {}};
}

std::vector<std::string> pathFolders(const std::string& folder) {
#ifdef _WIN32
    const auto separator = [](char c) { return c == '/' || c == '\\'; };
    constexpr char kSeparator = '\\';
#else
    const auto separator = [](char c) { return c == '/'; };
    constexpr char kSeparator = '/';
#endif
    std::vector<std::string> folders;
    std::size_t at = 0;
    // The root: "/", "C:\" or a share's "\\server\".
    if (folder.size() >= 2 && folder[1] == ':' && kSeparator == '\\') {
        // For "C:\Juegos" reading goes on at the separator after the colon; it yields an empty
        // part, which the loop skips, and then "Juegos".
        folders.push_back(folder.substr(0, 2) + kSeparator);
        at = 2;
    } else if (folder.size() >= 2 && separator(folder[0]) && separator(folder[1]) && kSeparator == '\\') {
        // In "\\server\share" the search starts at 2 and stops at 8, so the root is "\\server\"
        // and "share" becomes the next entry. With no further separator, end is the length of the
        // text.
        const std::size_t end = std::find_if(folder.begin() + 2, folder.end(), separator) - folder.begin();
        folders.push_back("\\\\" + folder.substr(2, end - 2) + kSeparator);
        at = end;
    } else if (!folder.empty() && separator(folder[0])) {
        folders.push_back(std::string(1, kSeparator));
    }
    // One when the path has a root, none when it is relative. The entries counted here are those
    // ".." must not remove.
    const std::size_t roots = folders.size();
    while (at < folder.size()) {
        const std::size_t end =
            std::find_if(folder.begin() + static_cast<std::ptrdiff_t>(at), folder.end(), separator) -
            folder.begin();
        std::string part = folder.substr(at, end - at);
        // Steps over the separator. After the last part this is one past the length, which ends
        // the loop. "/work//samples/../x" gives "/", "work", "x": the double separator makes an
        // empty part, and ".." takes "samples" off again.
        at = end + 1;
        if (part.empty() || part == ".") continue;
        // ".." goes up a folder, and nowhere from the root.
        if (part == ".." && (folders.size() > roots || roots > 0)) {
            if (folders.size() > roots) folders.pop_back();
            continue;
        }
        folders.push_back(std::move(part));
    }
    return folders;
}

}  // namespace vexaro::ui
