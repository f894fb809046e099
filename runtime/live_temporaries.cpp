#include "runtime/live_temporaries.h"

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
    char path[kLongestPath];
};
static_assert(std::atomic<int>::is_always_lock_free, "the table is read from signal handlers");

Slot slots[kSlots];

}  // namespace

int markLive(const std::string& name) noexcept {
    if (name.size() >= kLongestPath) return -1;
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
        std::memcpy(slots[i].path, name.c_str(), name.size() + 1);
        slots[i].state.store(kLive, std::memory_order_release);
        return i;
    }
    return -1;
}

void unmarkLive(int slot) noexcept {
    if (slot >= 0 && slot < kSlots) slots[slot].state.store(kFree, std::memory_order_release);
}

bool isLiveTemporary(const std::string& name) noexcept {
    for (const Slot& slot : slots) {
        if (slot.state.load(std::memory_order_acquire) == kLive && name == slot.path) return true;
    }
    return false;
}

void removeLiveTemporaryFiles() noexcept {
    for (const Slot& slot : slots) {
        if (slot.state.load(std::memory_order_acquire) == kLive) ::unlink(slot.path);
    }
}

}  // namespace vexaro::runtime
