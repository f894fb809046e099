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
    int folder = -1;
    char name[kLongest];  // the bare name in folder, or the whole path where there is no folder
};
static_assert(std::atomic<int>::is_always_lock_free, "the table is read from signal handlers");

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
        slots[i].state.store(kLive, std::memory_order_release);
        return i;
    }
    return -1;
}

void unmarkLive(int slot) noexcept {
    if (slot >= 0 && slot < kSlots) slots[slot].state.store(kFree, std::memory_order_release);
}

void removeLiveTemporaryFiles() noexcept {
    for (const Slot& slot : slots) {
        if (slot.state.load(std::memory_order_acquire) != kLive) continue;
        removeFromSignalHandler(slot.folder, slot.name, slot.name);
    }
}

}  // namespace vexaro::runtime
