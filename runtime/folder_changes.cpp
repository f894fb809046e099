#include "runtime/folder_changes.h"

#include <cstdint>
#include <map>
#include <mutex>

#include "runtime/file_status.h"

namespace vexaro::runtime {

namespace {

// A handful of folders in practice (the window works in one); forgotten all at once past the cap.
constexpr std::size_t kMostFolders = 64;

std::mutex notedMutex;
std::map<std::string, std::int64_t> noted;

bool isAbsolute(const std::string& folder) {
#ifdef _WIN32
    return folder.size() >= 2 &&
           ((folder[1] == ':' && folder.size() >= 3 && (folder[2] == '\\' || folder[2] == '/')) ||
            ((folder[0] == '\\' || folder[0] == '/') && (folder[1] == '\\' || folder[1] == '/')));
#else
    return !folder.empty() && folder.front() == '/';
#endif
}

// Folders are told apart by their absolute path: "" names a different folder after a chdir.
bool examine(const std::string& folder, std::string& key, std::int64_t& time) {
    const std::string path = folder.empty() ? std::string(".") : folder;
    if (isAbsolute(path)) {
        key = path;
    } else {
        key = currentFolder();
        if (key.empty()) return false;
        key += '/';
        key += path;
    }
    const FileStatus status = fileStatus(path);
    if (status.kind != FileKind::Folder) return false;
    time = status.writtenNanoseconds;
    return true;
}

}  // namespace

bool folderUnchangedSinceNoted(const std::string& folder) noexcept {
    try {
        std::string key;
        std::int64_t now = 0;
        if (!examine(folder, key, now)) return false;
        const std::lock_guard<std::mutex> lock(notedMutex);
        const auto known = noted.find(key);
        return known != noted.end() && known->second == now;
    } catch (...) {
        return false;
    }
}

void noteFolderAsSeen(const std::string& folder) noexcept {
    try {
        std::string key;
        std::int64_t now = 0;
        if (!examine(folder, key, now)) return;  // and the look-up, finding no time, reads it again
        const std::lock_guard<std::mutex> lock(notedMutex);
        if (noted.size() >= kMostFolders && noted.find(key) == noted.end()) noted.clear();
        noted[key] = now;
    } catch (...) {
        // Not noted: the next look-up reads the folder again.
    }
}

}  // namespace vexaro::runtime
