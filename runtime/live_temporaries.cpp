#include "runtime/live_temporaries.h"

#include <atomic>
#include <cstring>

#include "runtime/system_calls.h"

namespace vexaro::runtime {

namespace {

// More outputs than a handler opens at once.
constexpr int kSlots = 16;
#ifdef _WIN32
// Windows removes by the whole path, which may be as long as the system allows: 32,767 UTF-16
// units, at most 3 bytes each in UTF-8.
constexpr std::size_t kLongest = 32767 * 3 + 1;
#else
// Only the bare name is kept, removed through the open folder: a name has at most 255 bytes,
// whatever the length of the path to its folder.
constexpr std::size_t kLongest = 1024;
#endif

enum State : int { kFree, kFilling, kLive };

struct Slot {
    std::atomic<int> state{kFree};
    std::atomic<std::uint64_t> members{0};
    int folder = -1;
    char name[kLongest];  // the bare name in folder, or the whole path where there is no folder
};
static_assert(std::atomic<int>::is_always_lock_free, "the table is read from signal handlers");
static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "the table is read from signal handlers");

constexpr char kSuffix[] = ".tmp";
constexpr std::size_t kSuffixLength = sizeof kSuffix - 1;
constexpr std::size_t kMostDigits = 20;

// A member's name, "<group without .tmp>-<member>.tmp", from the handler: no memory is taken, and a
// group's members are removed one after another, so one buffer does.
char memberName[kLongest + 1 + kMostDigits];

// Removes the members of a group in slot; the name is known to fit memberName.
void removeMembers(const Slot& slot, std::uint64_t count) noexcept {
    const std::size_t length = std::strlen(slot.name);
    if (length < kSuffixLength ||
        std::memcmp(slot.name + length - kSuffixLength, kSuffix, kSuffixLength) != 0)
        return;
    const std::size_t stem = length - kSuffixLength;
    std::memcpy(memberName, slot.name, stem);
    memberName[stem] = '-';
    for (std::uint64_t member = 0; member < count; ++member) {
        char digits[kMostDigits];
        std::size_t used = 0;
        for (std::uint64_t rest = member; used == 0 || rest > 0; rest /= 10)
            digits[used++] = static_cast<char>('0' + rest % 10);
        char* at = memberName + stem + 1;
        while (used > 0) *at++ = digits[--used];
        std::memcpy(at, kSuffix, kSuffixLength + 1);
        removeFromSignalHandler(slot.folder, memberName, memberName);
    }
}

Slot slots[kSlots];

}  // namespace

int markLive(int folder, const std::string& path, std::size_t nameStart) noexcept {
    if (nameStart > path.size()) return -1;
#ifdef _WIN32
    folder = -1;
#endif
    const std::size_t from = folder >= 0 ? nameStart : 0;
    const std::size_t length = path.size() - from;
    if (length >= kLongest) return -1;
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
        std::memcpy(slots[i].name, path.c_str() + from, length + 1);
        slots[i].folder = folder;
        slots[i].members.store(0, std::memory_order_relaxed);
        slots[i].state.store(kLive, std::memory_order_release);
        return i;
    }
    return -1;
}

void unmarkLive(int slot) noexcept {
    if (slot >= 0 && slot < kSlots) slots[slot].state.store(kFree, std::memory_order_release);
}

void setLiveMembers(int slot, std::uint64_t count) noexcept {
    if (slot >= 0 && slot < kSlots) slots[slot].members.store(count, std::memory_order_release);
}

void removeLiveTemporaryFiles() noexcept {
    for (const Slot& slot : slots) {
        if (slot.state.load(std::memory_order_acquire) != kLive) continue;
        const std::uint64_t members = slot.members.load(std::memory_order_acquire);
        if (members > 0) removeMembers(slot, members);
        removeFromSignalHandler(slot.folder, slot.name, slot.name);
    }
}

}  // namespace vexaro::runtime
