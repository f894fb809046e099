#include "engine/check/combination_check.h"

#include <algorithm>

namespace vexaro::check {

Finding CombinationCheck::at(FaultKind kind, std::uint64_t firstLine, int index) const {
    Finding finding;
    finding.kind = kind;
    if (format_ == FileFormat::Legal) {
        finding.line = firstLine;
        finding.column = static_cast<std::uint64_t>(2 * index + 1);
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

bool CombinationCheck::valid(const std::uint8_t* values, std::uint64_t firstLine, FindingSink& sink) {
    std::uint8_t ascending[kNumbersPerCombination];
    std::copy(values, values + kNumbersPerCombination, ascending);
    bool inOrder = true;
    for (int k = 1; k < kNumbersPerCombination; ++k) inOrder &= values[k - 1] < values[k];
    if (!inOrder) {
        if (tally_.unordered++ == 0) tally_.firstUnorderedLine = firstLine;
        std::sort(ascending, ascending + kNumbersPerCombination);
    }
    const std::uint32_t rank = combinationRank(ascending);
    std::uint64_t earlier = 0;
    bool repeated = false;
    if (pass_ == Pass::First) {
        repeated = log_.markSeen(rank);
    } else {
        earlier = log_.earlierLine(rank, firstLine);
        repeated = earlier != 0;
    }
    if (repeated) {
        Finding finding;
        finding.line = firstLine;
        finding.kind = FaultKind::CombinationRepeated;
        finding.earlier = earlier;
        sink.add(finding);
        return false;
    }
    ++tally_.withoutFault;
    return true;
}

}  // namespace vexaro::check
