#include "engine/check/combination_log.h"

#include <limits>
#include <new>

namespace vexaro::check {

template <typename T>
CombinationLog::Block<T> CombinationLog::zeroed(std::size_t count) {
    void* memory = std::calloc(count == 0 ? 1 : count, sizeof(T));
    if (memory == nullptr) throw std::bad_alloc();
    return Block<T>(static_cast<T*>(memory));
}

CombinationLog::CombinationLog()
    : seen_(zeroed<std::uint64_t>(kWords)), repeated_(zeroed<std::uint64_t>(kWords)) {}

void CombinationLog::startSecondPass(std::uint64_t lastLine) {
    seen_.reset();
    repeatedBefore_ = zeroed<std::uint32_t>(kWords);
    std::uint32_t before = 0;
    for (std::size_t word = 0; word < kWords; ++word) {
        repeatedBefore_[word] = before;
        before += static_cast<std::uint32_t>(__builtin_popcountll(repeated_[word]));
    }
    if (lastLine <= std::numeric_limits<std::uint32_t>::max()) {
        firstLines32_ = zeroed<std::uint32_t>(repeatedRanks_);
    } else {
        firstLines64_ = zeroed<std::uint64_t>(repeatedRanks_);
    }
}

std::uint64_t CombinationLog::earlierLine(std::uint32_t rank, std::uint64_t line) {
    const std::uint64_t word = repeated_[rank >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (rank & 63);
    if ((word & bit) == 0) return 0;
    const std::size_t index =
        repeatedBefore_[rank >> 6] + static_cast<std::size_t>(__builtin_popcountll(word & (bit - 1)));
    if (firstLines32_) {
        std::uint32_t& first = firstLines32_[index];
        if (first == 0) first = static_cast<std::uint32_t>(line);
        return first == line ? 0 : first;
    }
    std::uint64_t& first = firstLines64_[index];
    if (first == 0) first = line;
    return first == line ? 0 : first;
}

}  // namespace vexaro::check
