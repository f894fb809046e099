// Which combinations a file has shown, in memory that does not grow with the file. The first pass
// keeps one bit per rank for "seen" and one for "seen again". Only when repeats turned up does a
// second pass need more: the first line of each repeated rank that the listing can reach, in an
// array indexed by the rank's place among those. Input that can be read only once gets a single
// pass instead, which keeps the first line of every rank met.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/check/combination_rank.h"

namespace vexaro::check {

// One bit per rank, zeroed, kept between checks: a check hands it back as clean as it got it by
// clearing the words it wrote, so that checking many small files (or a fuzzer's inputs) costs no
// 1.7 MB clearing, nor the page faults of fresh memory, each time.
class RankBitmap {
  public:
    static constexpr std::size_t kWords = (kCombinationCount + 63) / 64;

    RankBitmap();
    ~RankBitmap();  // cleans the words and keeps the memory for the next check
    RankBitmap(const RankBitmap&) = delete;
    RankBitmap& operator=(const RankBitmap&) = delete;

    std::uint64_t* words() { return words_; }
    std::uint64_t& operator[](std::size_t index) { return words_[index]; }
    std::uint64_t operator[](std::size_t index) const { return words_[index]; }
    // The words written since the bitmap was handed out, in no order; null when there were too
    // many to keep.
    const std::vector<std::uint32_t>* writtenWords() const { return manyWritten_ ? nullptr : &written_; }
    // Call when a word that was 0 is about to be written.
    void written(std::size_t index) {
        if (written_.size() < kWrittenKept)
            written_.push_back(static_cast<std::uint32_t>(index));
        else
            manyWritten_ = true;
    }

  private:
    // Beyond this many words, the whole bitmap is cleared instead: the file was large anyway.
    static constexpr std::size_t kWrittenKept = 8192;

    std::uint64_t* words_;
    std::vector<std::uint32_t> written_;
    bool manyWritten_ = false;
};

class CombinationLog {
  public:
    // repeatsListed: how many repeats the listing can show at most. Only the ranks of that many
    // first repeats are kept for the second pass, so its memory follows the listing, not the file.
    explicit CombinationLog(std::uint64_t repeatsListed = UINT64_MAX);
    ~CombinationLog();
    CombinationLog(const CombinationLog&) = delete;
    CombinationLog& operator=(const CombinationLog&) = delete;

    // First pass: marks the rank seen; true when it had been seen before.
    bool markSeen(std::uint32_t rank) {
        const std::uint64_t bit = std::uint64_t{1} << (rank & 63);
        std::uint64_t& word = (*seen_)[rank >> 6];
        if ((word & bit) == 0) {
            if (word == 0) seen_->written(rank >> 6);
            word |= bit;
            return false;
        }
        if (repeatsKept_ < repeatsListed_) {
            ++repeatsKept_;
            std::uint64_t& repeated = (*repeated_)[rank >> 6];
            if ((repeated & bit) == 0) ++repeatedRanks_;
            if (repeated == 0) repeated_->written(rank >> 6);
            repeated |= bit;
        }
        return true;
    }

    // Fetch ahead what earlierLine will read for a rank, so that a run of ranks in no order waits
    // for memory once rather than once per rank: the repeated bit and its count, then the line
    // entry they point to.
    void prefetchRepeated(std::uint32_t rank) const {
        if (everyRank_) return;
        __builtin_prefetch(&(*repeated_)[rank >> 6]);
        if (repeatedBefore_) __builtin_prefetch(&repeatedBefore_[rank >> 6]);
    }
    void prefetchFirstLine(std::uint32_t rank) const;

    // The seen bits, one per rank, for a caller that walks many ranks; first pass only.
    RankBitmap* seenBits() { return seen_.get(); }

    // The repeated ranks whose first line the second pass keeps.
    std::uint64_t repeatedRanks() const { return repeatedRanks_; }

    // Between the passes: drops the seen bits and makes room for the first lines of the repeated
    // ranks. lastLine is the file's highest line number, which decides the width of a line entry.
    void startSecondPass(std::uint64_t lastLine);

    // Instead of both passes, for input read once: earlierLine keeps the first line of every rank.
    void startSinglePass();

    // Second pass: for a repeated rank met again, the first line that held it; 0 for a rank that is
    // not repeated, or met for the first time (its line is then recorded).
    std::uint64_t earlierLine(std::uint32_t rank, std::uint64_t line);

  private:
    // The place of a repeated rank among the repeated ones; -1 for a rank that is not repeated.
    std::ptrdiff_t repeatedIndex(std::uint32_t rank) const;
    // Moves the first lines to 64-bit entries, for a single pass that goes past line 4,294,967,295.
    void widenFirstLines();

    struct FreeDeleter {
        void operator()(void* memory) const { std::free(memory); }
    };
    template <typename T>
    using Block = std::unique_ptr<T[], FreeDeleter>;
    static constexpr std::size_t kWords = RankBitmap::kWords;

    // Zeroed memory from calloc: pages that are never written are never made resident.
    template <typename T>
    static Block<T> zeroed(std::size_t count);

    std::unique_ptr<RankBitmap> seen_;
    std::unique_ptr<RankBitmap> repeated_;
    std::uint64_t repeatsListed_;
    std::uint64_t repeatsKept_ = 0;
    std::uint64_t repeatedRanks_ = 0;
    bool everyRank_ = false;               // single pass: every rank has an entry, at its own place
    Block<std::uint32_t> repeatedBefore_;  // repeated ranks in the words before each word
    Block<std::uint32_t> firstLines32_;
    Block<std::uint64_t> firstLines64_;  // only for files of more than 4,294,967,295 lines
    // Single pass: firstLines32_ is the thread's kept table of every rank; the entries written, to
    // hand it back clean (too many: cleared whole).
    bool linesKept_ = false;
    std::vector<std::uint32_t> linesWritten_;
};

// Marks ranks in the seen bits for a run of combinations, keeping the word last touched in a
// register: a file written in order touches each word 64 times in a row. store() must come before
// anything else reads or writes the bits, reload() after.
class SeenCursor {
  public:
    explicit SeenCursor(RankBitmap* seen) : seen_(seen), word_((*seen)[0]) {}

    // Sets the rank's bit; false when it was set already (then nothing changes).
    bool markNew(std::uint32_t rank) {
        const std::size_t index = rank >> 6;
        if (index != index_) {
            store();
            index_ = index;
            word_ = (*seen_)[index];
        }
        const std::uint64_t bit = std::uint64_t{1} << (rank & 63);
        if ((word_ & bit) != 0) return false;
        word_ |= bit;
        return true;
    }
    void store() {
        std::uint64_t& stored = (*seen_)[index_];
        if (stored == 0 && word_ != 0) seen_->written(index_);
        stored = word_;
    }
    void reload() { word_ = (*seen_)[index_]; }

  private:
    RankBitmap* seen_;
    std::size_t index_ = 0;
    std::uint64_t word_;
};

}  // namespace vexaro::check
