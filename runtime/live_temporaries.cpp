#include "runtime/live_temporaries.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace vexaro::runtime {

namespace {

// More outputs than a handler opens at once; a path as long as the system allows.
constexpr int kSlots = 16;
constexpr std::size_t kLongestPath = 4096;

enum State : int { kFree, kFilling, kLive };

struct Slot {
    std::atomic<int> state{kFree};
    int folder = -1;
    std::size_t nameStart = 0;
    char path[kLongestPath];
};
static_assert(std::atomic<int>::is_always_lock_free, "the table is read from signal handlers");

Slot slots[kSlots];

}  // namespace

int markLive(int folder, const std::string& path, std::size_t nameStart) noexcept {
    if (path.size() >= kLongestPath || nameStart > path.size()) return -1;
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
        std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
        slots[i].folder = folder;
        slots[i].nameStart = nameStart;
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
#ifdef _WIN32
        ::unlink(slot.path);
#else
        if (slot.folder >= 0) {
            ::unlinkat(slot.folder, slot.path + slot.nameStart, 0);
        } else {
            ::unlink(slot.path);
        }
#endif
    }
}

}  // namespace vexaro::runtime
