#include "engine/check/combination_check.h"

#include <algorithm>

namespace vexaro::check {

Finding CombinationCheck::at(FaultKind kind, std::uint64_t firstLine, int index) const {
    Finding finding;
    finding.kind = kind;
    if (format_ == FileFormat::Legal) {
        finding.line = firstLine;
        finding.column = 2 * static_cast<std::uint64_t>(index) + 1;
    } else {
        finding.line = firstLine + static_cast<std::uint64_t>(index);
    }
    return finding;
}

bool CombinationCheck::numbers(const std::uint8_t* values, unsigned present, std::uint64_t firstLine,
                               FindingSink& sink) {
    constexpr unsigned kAll = (1u << kNumbersPerCombination) - 1;
    int firstIndexOf[kHighestNumber + 1];
    std::fill(std::begin(firstIndexOf), std::end(firstIndexOf), -1);
    bool faultless = present == kAll;
    for (int k = 0; k < kNumbersPerCombination; ++k) {
        if ((present & (1u << k)) == 0) continue;
        const std::uint8_t value = values[k];
        if (value < 1 || value > kHighestNumber) {
            Finding finding = at(FaultKind::NumberOutOfRange, firstLine, k);
            finding.value = value;
            sink.add(finding);
            faultless = false;
        } else if (firstIndexOf[value] >= 0) {
            Finding finding = at(FaultKind::NumberRepeated, firstLine, k);
            finding.value = value;
            const Finding first = at(FaultKind::NumberRepeated, firstLine, firstIndexOf[value]);
            finding.earlier = format_ == FileFormat::Legal ? first.column : first.line;
            sink.add(finding);
            faultless = false;
        } else {
            firstIndexOf[value] = k;
        }
    }
    return faultless && valid(values, firstLine, sink);
}

bool CombinationCheck::unordered(const std::uint8_t* values, std::uint64_t firstLine, FindingSink& sink) {
    if (tally_.unordered++ == 0) tally_.firstUnorderedLine = firstLine;
    std::uint8_t ascending[kNumbersPerCombination];
    std::copy(values, values + kNumbersPerCombination, ascending);
    std::sort(ascending, ascending + kNumbersPerCombination);
    return unique(combinationRank(ascending), firstLine, sink);
}

void CombinationCheck::rankedRun(const std::uint32_t* ranks, std::size_t count, std::uint64_t firstLine,
                                 std::uint64_t lineStep, FindingSink& sink) {
    for (std::size_t i = 0; i < count; ++i) log_.prefetchRepeated(ranks[i]);
    for (std::size_t i = 0; i < count; ++i) log_.prefetchFirstLine(ranks[i]);
    for (std::size_t i = 0; i < count; ++i) unique(ranks[i], firstLine + i * lineStep, sink);
}

bool CombinationCheck::repeatedInSecondPass(std::uint32_t rank, std::uint64_t firstLine, FindingSink& sink) {
    const std::uint64_t earlier = log_.earlierLine(rank, firstLine);
    if (earlier == 0) return false;
    reportRepeat(firstLine, earlier, sink);
    return true;
}

void CombinationCheck::reportRepeat(std::uint64_t firstLine, std::uint64_t earlier, FindingSink& sink) {
    Finding finding;
    finding.line = firstLine;
    finding.kind = FaultKind::CombinationRepeated;
    finding.earlier = earlier;
    sink.add(finding);
}

}  // namespace vexaro::check
