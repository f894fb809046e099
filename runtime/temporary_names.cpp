#include "runtime/temporary_names.h"

#include <atomic>
#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

#include "runtime/folder_changes.h"
#include "runtime/live_temporaries.h"
#include "runtime/system_calls.h"

namespace vexaro::runtime {

namespace {

constexpr std::string_view kPrefix = ".vexaro-";
constexpr std::string_view kSuffix = ".tmp";

// The folder part of a path with its final slash ("" for a bare name), and the name after it.
std::string_view folderPart(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
}

std::string_view namePart(std::string_view path) {
    return path.substr(folderPart(path).size());
}

// ".vexaro-<16 hex digits of the 64-bit FNV-1a hash of the target's name>-".
std::string prefixFor(std::string_view target) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : namePart(target)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    std::string prefix(kPrefix);
    constexpr char kDigits[] = "0123456789abcdef";
    for (int shift = 60; shift >= 0; shift -= 4) prefix += kDigits[(hash >> shift) & 0xf];
    prefix += '-';
    return prefix;
}

// Reads "<process>-<counter>.tmp", the rest of a name after the target's prefix.
bool readProcess(std::string_view rest, ProcessId& process) {
    if (rest.size() <= kSuffix.size() || rest.substr(rest.size() - kSuffix.size()) != kSuffix) return false;
    rest.remove_suffix(kSuffix.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return false;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, process);
    if (error != std::errc{} || end != rest.data() + dash) return false;
    for (const char c : rest.substr(dash + 1))
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::string temporaryNameFor(std::string_view target, ProcessId process, unsigned counter) {
    std::string name(folderPart(target));
    name += prefixFor(target);
    name += std::to_string(process);
    name += '-';
    name += std::to_string(counter);
    name += kSuffix;
    return name;
}

unsigned nextTemporaryCounter() {
    static std::atomic<unsigned> counter{0};
    return counter++;
}

void removeStaleTemporaryFiles(std::string_view target) noexcept {
    try {
        SystemCalls& calls = systemCalls();
        const std::string folder(folderPart(target));
        // Nobody else has created a file there since this process last looked or wrote there: a
        // batch of conversions in one folder reads it once, not once a file.
        if (folderUnchangedSinceNoted(folder)) return;
        const std::string prefix = prefixFor(target);
        // Noted first and removed after the listing, which a removal in between could unsettle.
        std::vector<std::pair<std::string, ProcessId>> found;
        calls.forEachName(folder.empty() ? "." : folder.c_str(), [&](const char* name) {
            ProcessId owner = 0;
            if (std::strncmp(name, prefix.c_str(), prefix.size()) == 0 &&
                readProcess(std::string_view(name + prefix.size()), owner))
                found.emplace_back(folder + name, owner);
        });
        const ProcessId self = calls.processId();
        for (const auto& [path, owner] : found) {
            const bool stale = owner == self ? !isLiveTemporary(path) : !calls.processIsRunning(owner);
            if (stale) calls.unlink(path.c_str());
        }
        noteFolderAsSeen(folder);
    } catch (...) {
        // Clearing up is a courtesy; the conversion goes on without it.
    }
}

void noteOwnChangeBeside(std::string_view target) noexcept {
    noteFolderAsSeen(std::string(folderPart(target)));
}

}  // namespace vexaro::runtime
