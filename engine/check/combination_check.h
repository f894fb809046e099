// The checks on the numbers of a combination, the same for both layouts: each number in 1 to 49,
// no number twice, the numbers in ascending order (a note only), and no combination twice in the
// file. LEGAL numbers stand in one line at columns 1, 3, ..., 11; KORVAL numbers on six lines.
#pragma once

#include <cstdint>

#include "engine/check/combination_log.h"
#include "engine/check/findings.h"

namespace vexaro::check {

enum class Pass { First, Second };

class CombinationCheck {
  public:
    CombinationCheck(FileFormat format, Pass pass, CombinationLog& log, CombinationTally& tally)
        : format_(format), pass_(pass), log_(log), tally_(tally) {}

    // Checks six numbers (each 0 to 99, as two digits read) of a combination whose lines are well
    // formed; returns true when it has no fault. Counts it among those without fault then.
    bool complete(const std::uint8_t* values, std::uint64_t firstLine, FindingSink& sink) {
        std::uint64_t seen = 0;
        bool plain = true;  // every number in range and different from the others
        for (int k = 0; k < kNumbersPerCombination; ++k) {
            const std::uint64_t bit = std::uint64_t{1} << (values[k] & 63);
            plain &= static_cast<std::uint8_t>(values[k] - 1) < kHighestNumber && (seen & bit) == 0;
            seen |= bit;
        }
        if (!plain) {
            numbers(values, (1u << kNumbersPerCombination) - 1, firstLine, sink);
            return false;
        }
        return valid(values, firstLine, sink);
    }

    // The rank of six different numbers of 1..49 in ascending order: only the repeat check is left.
    bool ranked(std::uint32_t rank, std::uint64_t firstLine, FindingSink& sink) {
        return unique(rank, firstLine, sink);
    }

    // Second pass: a run of such ranks from consecutive combinations, the first at firstLine, each
    // taking lineStep lines; what they need of the repeat bookkeeping is fetched ahead.
    void rankedRun(const std::uint32_t* ranks, std::size_t count, std::uint64_t firstLine,
                   std::uint64_t lineStep, FindingSink& sink);

    // For runs of plain combinations: the seen bits to mark in the first pass (null in the second),
    // and the count of those marked.
    RankBitmap* seenWordsInFirstPass() { return pass_ == Pass::First ? log_.seenBits() : nullptr; }
    void countWithoutFault(std::uint64_t count) { tally_.withoutFault += count; }

    // The general case: present has bit k set when number k was read (KORVAL lines may be empty or
    // malformed). Reports each number out of range and each repeated one; a combination with every
    // number present and no fault goes on to the order and repeat checks. Returns true when the
    // combination has no fault.
    bool numbers(const std::uint8_t* values, unsigned present, std::uint64_t firstLine, FindingSink& sink);

  private:
    // Six different numbers of 1 to 49: the order note and the repeat check.
    bool valid(const std::uint8_t* values, std::uint64_t firstLine, FindingSink& sink) {
        bool inOrder = true;
        for (int k = 1; k < kNumbersPerCombination; ++k) inOrder &= values[k - 1] < values[k];
        if (!inOrder) return unordered(values, firstLine, sink);
        return unique(combinationRank(values), firstLine, sink, values);
    }
    bool unordered(const std::uint8_t* values, std::uint64_t firstLine, FindingSink& sink);
    // A repeat is only a warning: the combination has no fault, and is counted so.
    // values: the numbers as the file has them; without them, those of the rank, in ascending order,
    // as every combination that comes by its rank alone stands in the file.
    bool unique(std::uint32_t rank, std::uint64_t firstLine, FindingSink& sink,
                const std::uint8_t* values = nullptr) {
        const bool repeated =
            pass_ == Pass::First ? log_.markSeen(rank) : repeatedInSecondPass(rank, firstLine, sink, values);
        if (repeated && pass_ == Pass::First) reportRepeat(firstLine, 0, sink, rank, values);
        ++tally_.withoutFault;
        return true;
    }
    bool repeatedInSecondPass(std::uint32_t rank, std::uint64_t firstLine, FindingSink& sink,
                              const std::uint8_t* values);
    void reportRepeat(std::uint64_t firstLine, std::uint64_t earlier, FindingSink& sink, std::uint32_t rank,
                      const std::uint8_t* values);
    Finding at(FaultKind kind, std::uint64_t firstLine, int index, const std::uint8_t* values) const;

    FileFormat format_;
    Pass pass_;
    CombinationLog& log_;
    CombinationTally& tally_;
};

// Second pass: the ranks of plain combinations on consecutive lines wait here, so that
// CombinationCheck::rankedRun can fetch their bookkeeping ahead; any other combination flushes
// the batch first, keeping the findings in line order.
class RankBatch {
  public:
    RankBatch(CombinationCheck& check, FindingSink& sink, std::uint64_t linesPerCombination)
        : check_(check), sink_(sink), lineStep_(linesPerCombination) {}
    RankBatch(const RankBatch&) = delete;
    RankBatch& operator=(const RankBatch&) = delete;

    void add(std::uint32_t rank, std::uint64_t line) {
        if (count_ == 0) firstLine_ = line;
        ranks_[count_++] = rank;
        if (count_ == kSize) flush();
    }
    void flush() {
        check_.rankedRun(ranks_, count_, firstLine_, lineStep_, sink_);
        count_ = 0;
    }

  private:
    static constexpr std::size_t kSize = 256;

    CombinationCheck& check_;
    FindingSink& sink_;
    std::uint64_t lineStep_;
    std::uint32_t ranks_[kSize];
    std::size_t count_ = 0;
    std::uint64_t firstLine_ = 0;
};

}  // namespace vexaro::check
