/*
 * Holds the less common paths of the combination check; the header keeps the inline path for plain
 * combinations. A combination with missing or doubtful numbers is examined one number at a time,
 * and goes on to the order and repeat checks only when nothing was wrong. Repeats are looked up by
 * rank in the shared log, which remembers the first line of each repeated rank, so the second pass
 * must present combinations in line order.
 */
#include "engine/check/combination_check.h"

#include <algorithm>

namespace vexaro::check {

namespace {

// The digits a number was read from: each of its lines is well formed.
void putTwoDigits(std::uint8_t value, char* at) {
    at[0] = static_cast<char>('0' + value / 10);
    at[1] = static_cast<char>('0' + value % 10);
}

}  // namespace

Finding CombinationCheck::at(FaultKind kind, std::uint64_t firstLine, int index,
                             const std::uint8_t* values) const {
    Finding finding;
    finding.kind = kind;
    char text[2 * kNumbersPerCombination];
    if (format_ == FileFormat::Legal) {
        finding.line = firstLine;
        finding.column = 2 * static_cast<std::uint64_t>(index) + 1;
        for (int k = 0; k < kNumbersPerCombination; ++k)
            putTwoDigits(values[k], text + 2 * static_cast<std::ptrdiff_t>(k));
        finding.setText(text, sizeof text);
    } else {
        finding.line = firstLine + static_cast<std::uint64_t>(index);
        putTwoDigits(values[index], text);
        finding.setText(text, 2);
    }
    return finding;
}

bool CombinationCheck::numbers(const std::uint8_t* values, unsigned present, std::uint64_t firstLine,
                               FindingSink& sink) {
    // One bit for each of the six numbers, 63 in all; any bit missing from present already rules
    // out a faultless result.
    constexpr unsigned kAll = (1u << kNumbersPerCombination) - 1;
    int firstIndexOf[kHighestNumber + 1];
    std::fill(std::begin(firstIndexOf), std::end(firstIndexOf), -1);
    bool faultless = present == kAll;
    for (int k = 0; k < kNumbersPerCombination; ++k) {
        if ((present & (1u << k)) == 0) continue;
        const std::uint8_t value = values[k];
        // The range is tested first because value is used below as an index into firstIndexOf.
        if (value < 1 || value > kHighestNumber) {
            Finding finding = at(FaultKind::NumberOutOfRange, firstLine, k, values);
            finding.value = value;
            sink.add(finding);
            faultless = false;
        } else if (firstIndexOf[value] >= 0) {
            Finding finding = at(FaultKind::NumberRepeated, firstLine, k, values);
            finding.value = value;
            // Only the first appearance is stored, so a third copy also points to it. In LEGAL,
            // index 2 becomes column 5.
            finding.earlier = format_ == FileFormat::Legal
                                  ? static_cast<std::uint64_t>(2 * firstIndexOf[value] + 1)
                                  : firstLine + static_cast<std::uint64_t>(firstIndexOf[value]);
            sink.add(finding);
            faultless = false;
        } else {
            firstIndexOf[value] = k;
        }
    }
    // The order matters: valid computes a rank, which needs six different numbers in range, and
    // also counts the combination as without fault.
    return faultless && valid(values, firstLine, sink);
}

bool CombinationCheck::unordered(const std::uint8_t* values, std::uint64_t firstLine, FindingSink& sink) {
    // Only the first unordered combination has its line kept; later ones just raise the count.
    if (tally_.unordered++ == 0) tally_.firstUnorderedLine = firstLine;
    std::uint8_t ascending[kNumbersPerCombination];
    std::copy(values, values + kNumbersPerCombination, ascending);
    std::sort(ascending, ascending + kNumbersPerCombination);
    // The rank is defined for ascending numbers, so a sorted copy is ranked, while the original
    // order is passed on for the text of a finding.
    return unique(combinationRank(ascending), firstLine, sink, values);
}

void CombinationCheck::rankedRun(const std::uint32_t* ranks, std::size_t count, std::uint64_t firstLine,
                                 std::uint64_t lineStep, FindingSink& sink) {
    for (std::size_t i = 0; i < count; ++i) log_.prefetchRepeated(ranks[i]);
    for (std::size_t i = 0; i < count; ++i) log_.prefetchFirstLine(ranks[i]);
    for (std::size_t i = 0; i < count; ++i) unique(ranks[i], firstLine + i * lineStep, sink);
}

bool CombinationCheck::repeatedInSecondPass(std::uint32_t rank, std::uint64_t firstLine, FindingSink& sink,
                                            const std::uint8_t* values) {
    // The first time a repeated rank is met, the log stores this line and returns 0, so the first
    // appearance is not reported, only those after it.
    const std::uint64_t earlier = log_.earlierLine(rank, firstLine);
    if (earlier == 0) return false;
    reportRepeat(firstLine, earlier, sink, rank, values);
    return true;
}

void CombinationCheck::reportRepeat(std::uint64_t firstLine, std::uint64_t earlier, FindingSink& sink,
                                    std::uint32_t rank, const std::uint8_t* values) {
    std::uint8_t ascending[kNumbersPerCombination];
    // Combinations that come by rank alone bring no numbers, so they are rebuilt from the rank.
    if (values == nullptr) {
        combinationOfRank(rank, ascending);
        values = ascending;
    }
    Finding finding = at(FaultKind::CombinationRepeated, firstLine, 0, values);
    finding.line = firstLine;  // a KORVAL repeat is named at its combination's first line
    // Column 0, because the finding concerns the whole combination and not the number at index 0
    // used to build it.
    finding.column = 0;
    finding.earlier = earlier;
    sink.add(finding);
}

}  // namespace vexaro::check
