// The LEGAL line rules: every line is one combination of exactly 12 decimal digits, six numbers of
// two digits each.
#pragma once

#include "engine/check/combination_check.h"
#include "engine/check/line_scanner.h"

namespace vexaro::check {

class LegalRules : public LineRules {
  public:
    static constexpr std::size_t kDigits = 12;

    LegalRules(CombinationCheck& check, CombinationTally& tally, FindingSink& sink)
        : check_(check), tally_(tally), sink_(sink) {}

    std::size_t takeWellFormed(const char* data, std::size_t size, std::uint64_t firstLine) override;
    std::size_t takeShortEnded(const char* data, std::size_t size, std::uint64_t firstLine,
                               char lineEnd) override;
    std::size_t wellFormedSize() const override { return kDigits + 2; }
    void takeLine(const LineInfo& line) override;
    // The administration reads the bytes: the mark, the line ends and UTF-16 are faults here.
    void fileFinding(const Finding& finding) override { sink_.add(finding); }
    void finish() override {}

  private:
    CombinationCheck& check_;
    CombinationTally& tally_;
    FindingSink& sink_;
};

}  // namespace vexaro::check
