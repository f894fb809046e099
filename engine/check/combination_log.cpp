#include "engine/check/combination_log.h"

#include <algorithm>
#include <limits>
#include <new>

namespace vexaro::check {

namespace {

// Counts the bits set; the library's call is slow on processors it cannot assume have POPCNT.
std::uint32_t bitsSet(std::uint64_t word) {
    word -= (word >> 1) & 0x5555555555555555u;
    word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
    word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<std::uint32_t>((word * 0x0101010101010101u) >> 56);
}

// Bitmaps handed back clean, for the next check on this thread.
struct FreeBitmap {
    void operator()(void* words) const { std::free(words); }
};
thread_local std::vector<std::unique_ptr<std::uint64_t, FreeBitmap>> cleanBitmaps;
// The single pass's table of every rank's first line (56 MB, mostly never touched), kept clean.
thread_local std::unique_ptr<std::uint32_t, FreeBitmap> cleanEveryRankLines;
constexpr std::size_t kLinesWrittenKept = 8192;

}  // namespace

RankBitmap::RankBitmap() {
    if (cleanBitmaps.empty()) {
        // From calloc: pages that are never written are never made resident.
        words_ = static_cast<std::uint64_t*>(std::calloc(kWords, sizeof(std::uint64_t)));
        if (words_ == nullptr) throw std::bad_alloc();
    } else {
        words_ = cleanBitmaps.back().release();
        cleanBitmaps.pop_back();
    }
    written_.reserve(256);
}

RankBitmap::~RankBitmap() {
    if (manyWritten_) {
        std::fill(words_, words_ + kWords, std::uint64_t{0});
    } else {
        for (const std::uint32_t index : written_) words_[index] = 0;
    }
    // A check keeps two at a time; more would only hold memory.
    if (cleanBitmaps.size() < 2) {
        cleanBitmaps.emplace_back(words_);
    } else {
        std::free(words_);
    }
}

template <typename T>
CombinationLog::Block<T> CombinationLog::zeroed(std::size_t count) {
    void* memory = std::calloc(count == 0 ? 1 : count, sizeof(T));
    if (memory == nullptr) throw std::bad_alloc();
    return Block<T>(static_cast<T*>(memory));
}

CombinationLog::CombinationLog(std::uint64_t repeatsListed)
    : seen_(std::make_unique<RankBitmap>()),
      repeated_(std::make_unique<RankBitmap>()),
      repeatsListed_(repeatsListed) {}

void CombinationLog::startSecondPass(std::uint64_t lastLine) {
    seen_.reset();
    // Only the words that hold a repeated bit are ever looked up; with no repeat, none is.
    if (repeatedRanks_ > 0) {
        repeatedBefore_ = zeroed<std::uint32_t>(kWords);
        std::uint32_t before = 0;
        if (const std::vector<std::uint32_t>* written = repeated_->writtenWords()) {
            // A few repeats: their words in order, not all 218,498.
            std::vector<std::uint32_t> words = *written;
            std::sort(words.begin(), words.end());
            for (const std::uint32_t word : words) {
                repeatedBefore_[word] = before;
                before += bitsSet((*repeated_)[word]);
            }
        } else {
            for (std::size_t word = 0; word < kWords; ++word) {
                repeatedBefore_[word] = before;
                before += bitsSet((*repeated_)[word]);
            }
        }
    }
    if (lastLine <= std::numeric_limits<std::uint32_t>::max()) {
        firstLines32_ = zeroed<std::uint32_t>(repeatedRanks_);
    } else {
        firstLines64_ = zeroed<std::uint64_t>(repeatedRanks_);
    }
}

CombinationLog::~CombinationLog() {
    if (!linesKept_ || !firstLines32_) return;
    // Too many entries written to clear one by one: the table goes back to the system, which is
    // cheaper than clearing all 56 MB of it (and making every page of it resident).
    if (linesWritten_.size() >= kLinesWrittenKept) return;
    for (const std::uint32_t index : linesWritten_) firstLines32_[index] = 0;
    if (!cleanEveryRankLines) cleanEveryRankLines.reset(firstLines32_.release());
}

void CombinationLog::startSinglePass() {
    seen_.reset();
    repeated_.reset();
    everyRank_ = true;
    repeatedRanks_ = kCombinationCount;
    linesKept_ = true;
    if (cleanEveryRankLines) {
        firstLines32_.reset(cleanEveryRankLines.release());
    } else {
        firstLines32_ = zeroed<std::uint32_t>(kCombinationCount);
    }
}

void CombinationLog::widenFirstLines() {
    const std::size_t count = static_cast<std::size_t>(repeatedRanks_);
    firstLines64_ = zeroed<std::uint64_t>(count);
    // Only the entries in use are written, so pages never touched stay unmapped.
    for (std::size_t i = 0; i < count; ++i) {
        if (firstLines32_[i] != 0) firstLines64_[i] = firstLines32_[i];
    }
    firstLines32_.reset();
    linesKept_ = false;
}

std::ptrdiff_t CombinationLog::repeatedIndex(std::uint32_t rank) const {
    if (everyRank_) return static_cast<std::ptrdiff_t>(rank);
    const std::uint64_t word = (*repeated_)[rank >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (rank & 63);
    if ((word & bit) == 0) return -1;
    return static_cast<std::ptrdiff_t>(repeatedBefore_[rank >> 6]) +
           static_cast<std::ptrdiff_t>(bitsSet(word & (bit - 1)));
}

void CombinationLog::prefetchFirstLine(std::uint32_t rank) const {
    const std::ptrdiff_t index = repeatedIndex(rank);
    if (index < 0) return;
    if (firstLines32_) {
        __builtin_prefetch(&firstLines32_[static_cast<std::size_t>(index)], 1);
    } else {
        __builtin_prefetch(&firstLines64_[static_cast<std::size_t>(index)], 1);
    }
}

std::uint64_t CombinationLog::earlierLine(std::uint32_t rank, std::uint64_t line) {
    const std::ptrdiff_t found = repeatedIndex(rank);
    if (found < 0) return 0;
    if (firstLines32_ && line > std::numeric_limits<std::uint32_t>::max()) widenFirstLines();
    const auto index = static_cast<std::size_t>(found);
    if (firstLines32_) {
        std::uint32_t& first = firstLines32_[index];
        if (first == 0) {
            first = static_cast<std::uint32_t>(line);
            // Once the list is full, the table is not kept for the next check.
            if (linesKept_ && linesWritten_.size() < kLinesWrittenKept)
                linesWritten_.push_back(static_cast<std::uint32_t>(index));
        }
        return first == line ? 0 : first;
    }
    std::uint64_t& first = firstLines64_[index];
    if (first == 0) first = line;
    return first == line ? 0 : first;
}

}  // namespace vexaro::check
