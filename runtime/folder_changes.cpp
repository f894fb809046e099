#include "runtime/folder_changes.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "runtime/utf8_path.h"

namespace vexaro::runtime {

namespace {

// A handful of folders in practice (the window works in one); forgotten all at once past the cap.
constexpr std::size_t kMostFolders = 64;

std::mutex notedMutex;
std::map<std::string, std::filesystem::file_time_type> noted;

// Folders are told apart by their absolute path: "" names a different folder after a chdir.
bool examine(const std::string& folder, std::string& key, std::filesystem::file_time_type& time) {
    std::error_code error;
    const std::filesystem::path path = folder.empty() ? std::filesystem::path(".") : utf8Path(folder);
    key = utf8Name(std::filesystem::absolute(path, error));
    if (error) return false;
    time = std::filesystem::last_write_time(path, error);
    return !error;
}

}  // namespace

bool folderUnchangedSinceNoted(const std::string& folder) noexcept {
    try {
        std::string key;
        std::filesystem::file_time_type now;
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
        std::filesystem::file_time_type now;
        if (!examine(folder, key, now)) return;  // and the look-up, finding no time, reads it again
        const std::lock_guard<std::mutex> lock(notedMutex);
        if (noted.size() >= kMostFolders && noted.find(key) == noted.end()) noted.clear();
        noted[key] = now;
    } catch (...) {
        // Not noted: the next look-up reads the folder again.
    }
}

}  // namespace vexaro::runtime
