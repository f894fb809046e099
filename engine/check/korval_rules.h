// The KORVAL line rules: one number of 1 or 2 decimal digits a line, six lines a combination.
// An empty or malformed line still takes the place of one number, as the conversion reads it.
#pragma once

#include "engine/check/combination_check.h"
#include "engine/check/line_scanner.h"

namespace vexaro::check {

class KorvalRules : public LineRules, private FindingSink {
  public:
    static constexpr std::size_t kDigits = 2;

    KorvalRules(CombinationCheck& check, CombinationTally& tally, FindingSink& sink);

    std::size_t takeWellFormed(const char* data, std::size_t size, std::uint64_t firstLine) override;
    std::size_t takeShortEnded(const char* data, std::size_t size, std::uint64_t firstLine,
                               char lineEnd) override;
    std::size_t wellFormedSize() const override { return kDigits + 2; }
    void takeLine(const LineInfo& line) override;
    // The conversion sets the mark aside (a warning) and rewrites the line ends (notes). UTF-16 is a
    // fault.
    void fileFinding(const Finding& finding) override {
        if (finding.kind == FaultKind::Utf16) sink_.add(finding);
        if (finding.kind == FaultKind::ByteOrderMark) {
            Finding setAside = finding;
            setAside.kind = FaultKind::MarkSetAside;
            sink_.add(setAside);
        }
    }
    void finish() override;

  private:
    // The findings of the combination being read wait here until it ends, to leave in line order:
    // at most one for each of its six lines, one for each of its six numbers, and its shortness.
    void add(const Finding& finding) override;
    void wait(const Finding& finding) {
        if (waitingCount_ < kWaitingKept) waiting_[waitingCount_++] = finding;
    }
    void endCombination();
    void checkWellFormed(const char* p, std::uint64_t line, std::size_t stride);

    CombinationCheck& check_;
    CombinationTally& tally_;
    FindingSink& sink_;
    int numbersRead_ = 0;    // lines of the current combination so far
    unsigned present_ = 0;   // bit k: line k held a well-formed number
    unsigned oneDigit_ = 0;  // bit k: that number was written with one digit
    std::uint8_t values_[kNumbersPerCombination] = {};
    std::uint64_t firstLine_ = 0;
    static constexpr std::size_t kWaitingKept = 2 * kNumbersPerCombination + 1;
    Finding waiting_[kWaitingKept];
    std::size_t waitingCount_ = 0;
};

}  // namespace vexaro::check
