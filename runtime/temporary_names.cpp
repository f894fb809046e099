#include "runtime/temporary_names.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "runtime/folder_changes.h"
#include "runtime/path_parts.h"
#include "runtime/system_calls.h"

namespace vexaro::runtime {

namespace {

constexpr std::string_view kPrefix = ".vexaro-";
constexpr std::string_view kSuffix = ".tmp";

// The folder part of a path with its final separator ("" for a bare name), and the name after it.
std::string_view folderPart(std::string_view path) {
    const std::size_t slash = folderEnd(path);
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

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

enum class TemporaryKind { None, File, Member };

// ".vexaro-<16 hex digits>-<process>-<counter>.tmp", the temporary name of any target (a File), and
// the same with "-<member>" before ".tmp" for a member of a group (a Member).
TemporaryKind kindOf(std::string_view name) {
    constexpr std::size_t kHashDigits = 16;
    if (name.substr(0, kPrefix.size()) != kPrefix) return TemporaryKind::None;
    name.remove_prefix(kPrefix.size());
    if (name.size() <= kHashDigits + 1 + kSuffix.size() || name[kHashDigits] != '-')
        return TemporaryKind::None;
    if (!std::all_of(name.begin(), name.begin() + kHashDigits,
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
        return TemporaryKind::None;
    name.remove_prefix(kHashDigits + 1);
    if (name.substr(name.size() - kSuffix.size()) != kSuffix) return TemporaryKind::None;
    name.remove_suffix(kSuffix.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || !allDigits(name.substr(0, dash))) return TemporaryKind::None;
    const std::string_view rest = name.substr(dash + 1);
    if (allDigits(rest)) return TemporaryKind::File;
    const std::size_t memberDash = rest.find('-');
    return memberDash != std::string_view::npos && allDigits(rest.substr(0, memberDash)) &&
                   allDigits(rest.substr(memberDash + 1))
               ? TemporaryKind::Member
               : TemporaryKind::None;
}

// The group file of a member's name: its "-<member>" left out.
std::string groupOf(std::string_view member) {
    const std::size_t dash = member.rfind('-');
    return std::string(member.substr(0, dash)) + std::string(kSuffix);
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

#ifdef O_NONBLOCK
constexpr int kWithoutWaiting = O_NONBLOCK | O_NOCTTY;  // a FIFO or a device under such a name
#else
constexpr int kWithoutWaiting = 0;
#endif

// Looks `name` up for judging: false when it is gone or no regular file. No run writes through a
// link: one under such a name is never a live file, and is removed there and then.
bool regularToJudge(SystemCalls& calls, int folder, const char* name, struct stat& found) {
    if (calls.statAt(folder, name, &found) != 0) return false;
#ifdef S_ISLNK
    if (S_ISLNK(found.st_mode)) {
        calls.unlinkAt(folder, name);
        return false;
    }
#endif
    return S_ISREG(found.st_mode);
}

// Removes `name` if no run holds a lock on it. The lock this takes meanwhile keeps a run that has
// just created the file from taking it, and that run then moves on to another name.
void removeIfUnlocked(SystemCalls& calls, int folder, const char* name) {
    struct stat found {};
    if (!regularToJudge(calls, folder, name, found)) return;
    const int fd = calls.openAt(folder, name, O_RDONLY | O_CLOEXEC | kWithoutWaiting, 0);
    if (fd < 0) return;  // not this user's to read, or gone: left alone
    struct stat open {};
    struct stat there {};
    if (calls.fstat(fd, &open) == 0 && S_ISREG(open.st_mode) && calls.lockIfUnused(fd) == 0 &&
        calls.statAt(folder, name, &there) == 0 && sameFile(there, open))
        calls.unlinkAt(folder, name);
    calls.close(fd);
}

// Whether a run still holds the group file `group`, or it cannot be told: its members stay then.
// Gone, unlocked, or not a file at all, the group is over (a run that ends removes its members before
// its group file), and what is left of it is a leftover.
bool groupLive(SystemCalls& calls, int folder, const char* group) {
    struct stat found {};
    if (calls.statAt(folder, group, &found) != 0) return errno != ENOENT;
    if (!S_ISREG(found.st_mode)) return false;
    const int fd = calls.openAt(folder, group, O_RDONLY | O_CLOEXEC | kWithoutWaiting, 0);
    if (fd < 0) return errno != ENOENT;  // not this user's to read: left alone
    struct stat open {};
    const bool unused = calls.fstat(fd, &open) == 0 && S_ISREG(open.st_mode) && calls.lockIfUnused(fd) == 0;
    calls.close(fd);
    return !unused;
}

// Removes the member `name` unless its group is live. A member is never locked itself: its group's
// lock stands for it.
void removeIfOrphaned(SystemCalls& calls, int folder, const char* name) {
    struct stat found {};
    if (!regularToJudge(calls, folder, name, found) || groupLive(calls, folder, groupOf(name).c_str()))
        return;
    // Still the file judged: not one put under that name meanwhile.
    struct stat there {};
    if (calls.statAt(folder, name, &there) == 0 && sameFile(found, there)) calls.unlinkAt(folder, name);
}

void removeStale(SystemCalls& calls, int folder, const std::string& folderPath) {
    // Nobody else has created a file there since this process last looked or wrote there: a
    // batch of conversions in one folder reads it once, not once a file.
    if (folderUnchangedSinceNoted(folderPath)) return;
    // Noted first and removed after the listing, which a removal in between could unsettle.
    std::vector<std::string> files;
    std::vector<std::string> members;
    calls.forEachNameAt(folder, [&](const char* name) {
        const TemporaryKind kind = kindOf(name);
        if (kind == TemporaryKind::File) files.emplace_back(name);
        if (kind == TemporaryKind::Member) members.emplace_back(name);
    });
    for (const std::string& name : files) removeIfUnlocked(calls, folder, name.c_str());
    for (const std::string& name : members) removeIfOrphaned(calls, folder, name.c_str());
    noteFolderAsSeen(folderPath);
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

std::string temporaryMemberName(std::string_view groupName, std::uint64_t member) {
    std::string name(groupName.substr(0, groupName.size() - kSuffix.size()));
    name += '-';
    name += std::to_string(member);
    name += kSuffix;
    return name;
}

unsigned nextTemporaryCounter() {
    static std::atomic<unsigned> counter{0};
    return counter++;
}

void removeStaleTemporaryFiles(int folder, std::string_view target) noexcept {
    try {
        removeStale(systemCalls(), folder, std::string(folderPart(target)));
    } catch (...) {
        // Clearing up is a courtesy; the conversion goes on without it.
    }
}

void removeStaleTemporaryFilesIn(const std::string& path) noexcept {
    try {
        SystemCalls& calls = systemCalls();
        const int folder = calls.openFolder(path.empty() ? "." : path.c_str());
        if (folder < 0) return;
        std::string key = path;
        if (!key.empty() && kFolderSeparators.find(key.back()) == std::string::npos)
            key += kFolderSeparators[0];
        removeStale(calls, folder, key);
        calls.close(folder);
    } catch (...) {
    }
}

void noteOwnChangeBeside(std::string_view target) noexcept {
    noteFolderAsSeen(std::string(folderPart(target)));
}

}  // namespace vexaro::runtime
