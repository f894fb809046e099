// Every combination of a file, read once in large blocks, for the draw check and the statistics.
// The format is taken as the verification takes it (first line longer than 3 characters: LEGAL).
// A combination is valid when its lines have the layout of its format (LEGAL: 12 digits; KORVAL:
// six lines of 1 or 2 digits) and it holds six different numbers of 1 to 49; any other is counted
// as invalid and passed over, so that a faulty file still gives figures for what it does hold.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/check/line_scanner.h"
#include "engine/combination_layouts.h"
#include "engine/combination_run.h"
#include "engine/format/combination_format.h"
#include "engine/format/first_line.h"
#include "engine/format/recognition.h"
#include "runtime/input_file.h"

namespace vexaro::engine {

struct ReadTally {
    std::uint64_t valid = 0;
    std::uint64_t invalid = 0;
    std::uint64_t firstInvalidLine = 0;  // 0 when every combination is valid
};

struct ReadFacts {
    std::string fileName;  // as the input names it: "(entrada estándar)" for "-"
    CombinationFormat format = CombinationFormat::Legal;
    ReadTally tally;
};

namespace detail {

// Gives the valid combinations to the visitor in runs, in line order: visitor.run(const
// CombinationRun&). The visitor is copied in and out around each block of well-formed lines, so it
// holds its state by value and anything it adds up through a pointer.
template <typename Visitor>
class CombinationRules final : public check::LineRules {
  public:
    CombinationRules(CombinationFormat format, Visitor& visitor, ReadTally& tally)
        : legal_(format == CombinationFormat::Legal), visitor_(visitor), tally_(tally) {}

    std::size_t wellFormedSize() const override {
        return legal_ ? LegalLines::kSize : KorvalGroups::kSize / KorvalGroups::kLines;
    }

    std::size_t takeWellFormed(const char* data, std::size_t size, std::uint64_t firstLine) override {
        if (legal_) return takeRuns<LegalLines>(data, size, firstLine);
        // A group begun the general way ends the general way.
        return groupLines_ == 0 ? takeRuns<KorvalGroups>(data, size, firstLine) : 0;
    }

    // Lines ended by LF or CR alone go the general way, one at a time.
    std::size_t takeShortEnded(const char*, std::size_t, std::uint64_t, char) override { return 0; }

    void takeLine(const check::LineInfo& line) override {
        if (legal_) {
            std::uint8_t numbers[kCombinationSize];
            const bool wellFormed = line.length == 12 && line.firstNonDigitColumn == 0;
            for (int k = 0; k < kCombinationSize && wellFormed; ++k)
                numbers[k] = twoDigits(line.head + 2 * static_cast<std::ptrdiff_t>(k));
            if (wellFormed)
                takeAlone(numbers, line.number, LegalLines::kLines);
            else
                invalid(line.number);
            return;
        }
        if (groupLines_ == 0) {
            groupLine_ = line.number;
            groupWellFormed_ = true;
        }
        const bool number = (line.length == 1 || line.length == 2) && line.firstNonDigitColumn == 0;
        groupWellFormed_ &= number;
        group_[groupLines_] = !number            ? 0
                              : line.length == 1 ? static_cast<std::uint8_t>(line.head[0] - '0')
                                                 : twoDigits(line.head);
        if (++groupLines_ < kCombinationSize) return;
        groupLines_ = 0;
        if (groupWellFormed_)
            takeAlone(group_, groupLine_, KorvalGroups::kLines);
        else
            invalid(groupLine_);
    }

    // The mark, the line ends and UTF-16 text are the check's to judge; the combinations read are
    // the same whatever they are.
    void fileFinding(const check::Finding&) override {}

    void finish() override {
        if (groupLines_ > 0) {  // a last combination of fewer than six numbers
            groupLines_ = 0;
            invalid(groupLine_);
        }
    }

  private:
    // A combination read the general way: a run of its own.
    void takeAlone(const std::uint8_t* numbers, std::uint64_t line, std::uint32_t lineStep) {
        std::uint64_t packed = 0;
        for (int k = 0; k < kCombinationSize; ++k) packed |= std::uint64_t{numbers[k]} << 8 * k;
        const std::uint64_t mask = maskOf(packed, kCombinationSize);
        if (mask == 0) return invalid(line);
        CombinationRun run;
        for (int k = 0; k < kPrefixSize; ++k) run.prefix[k] = numbers[k];
        run.lasts[0] = numbers[kPrefixSize];
        run.lastsMask = std::uint64_t{1} << numbers[kPrefixSize];
        run.prefixMask = mask & ~run.lastsMask;
        run.firstLine = line;
        run.lineStep = lineStep;
        run.count = 1;
        ++tally_.valid;
        visitor_.run(run);
    }

    void invalid(std::uint64_t line) {
        if (tally_.invalid++ == 0) tally_.firstInvalidLine = line;
    }

    // The well-formed combinations at the start of the block, in runs that share their first five
    // numbers: the first of a run read whole, each next one matched against it and only its sixth
    // number read. Whatever the loop keeps is in locals, whose addresses never escape: kept in
    // registers, where the visitor's and the run's own would be stored and loaded again each line.
    template <typename Layout>
    std::size_t takeRuns(const char* data, std::size_t size, std::uint64_t firstLine) {
        Visitor visitor = visitor_;
        const char* p = data;
        const Room room(data, size, Layout::kRead);
        // Worked out from the place where a run breaks, not counted line by line; a run begins on the
        // line after the one before.
        const auto lineAt = [&](const char* at) {
            return firstLine + static_cast<std::uint64_t>(at - data) / Layout::kSize * Layout::kLines;
        };
        std::uint64_t nextLine = firstLine;
        std::uint64_t valid = 0;
        CombinationRun run;
        run.lineStep = Layout::kLines;
        // The bytes of the first four numbers of the run before, and the bits they take (with the bit of
        // no number; every bit when they are not valid): files written in order change the fifth number
        // from run to run far more often than the others, and then only the fifth is read.
        std::uint64_t fourBytes[2] = {~std::uint64_t{0}, ~std::uint64_t{0}};  // no line's bytes
        std::uint64_t fourTaken = ~std::uint64_t{0};
        while (Layout::wellFormed(p, room)) {
            std::uint64_t bytes[2] = {};
            std::memcpy(bytes, p, Layout::kFourBytes);
            if (bytes[0] != fourBytes[0] || bytes[1] != fourBytes[1]) {
                fourBytes[0] = bytes[0];
                fourBytes[1] = bytes[1];
                const std::uint64_t four = Layout::fiveNumbers(p, room);
                for (int k = 0; k < kPrefixSize - 1; ++k)
                    run.prefix[k] = static_cast<std::uint8_t>(four >> 8 * k);
                const std::uint64_t fourMask = maskOf(four, kPrefixSize - 1);
                fourTaken = fourMask != 0 ? fourMask | kNotANumberBit : ~std::uint64_t{0};
            }
            const std::uint8_t fifth = twoDigits(p + Layout::kNumberStride * (kPrefixSize - 1));
            run.prefix[kPrefixSize - 1] = fifth;
            const std::uint64_t fifthBit = kNumberBits.of[fifth];
            const std::uint64_t prefixMask =
                (fourTaken & fifthBit) == 0 ? (fourTaken | fifthBit) & ~kNotANumberBit : 0;
            run.prefixMask = prefixMask;
            run.firstLine = nextLine;
            const typename Layout::SameFive sameFive(p, room);
            // The bits a sixth number must not have: the five's, the run's sixths so far and the bit
            // of no number; every bit when the five are not valid, so that each line goes the slow
            // way and is judged there.
            const std::uint64_t fiveTaken = prefixMask != 0 ? prefixMask | kNotANumberBit : ~std::uint64_t{0};
            std::uint64_t taken = fiveTaken;
            std::uint8_t* last = run.lasts;  // where the next sixth goes
            unsigned lastPair = digitPair(p + Layout::kLastAt);
            for (bool inRun = true; inRun;) {
                // The sixths the run takes, one a line. Nothing in this loop calls out, so that the
                // pattern the lines are matched with stays in a register instead of being loaded
                // from the stack each line.
                std::uint64_t bit = kDigitPairTables.bits[lastPair];
                while ((taken & bit) == 0) {
                    *last++ = kDigitPairTables.numbers[lastPair];
                    taken |= bit;
                    p += Layout::kSize;
                    inRun = sameFive(p, room, lastPair);
                    if (!inRun) break;
                    bit = kDigitPairTables.bits[lastPair];
                }
                if (!inRun) break;
                const std::uint32_t count =
                    breakRun(visitor, run, countOf(run, last), taken, fiveTaken,
                             kDigitPairTables.numbers[lastPair], bit, lineAt(p), Layout::kLines);
                taken = count == 0 ? fiveTaken : fiveTaken | bit;
                last = run.lasts + count;
                p += Layout::kSize;
                inRun = sameFive(p, room, lastPair);
            }
            const std::uint32_t count = countOf(run, last);
            // Whatever broke the run on the way, its last part began where it says and ran to here.
            nextLine = run.firstLine + std::uint64_t{count} * Layout::kLines;
            valid += give(visitor, run, count, taken);
        }
        tally_.valid += valid;
        visitor_ = visitor;
        return static_cast<std::size_t>(p - data);
    }

    static std::uint32_t countOf(const CombinationRun& run, const std::uint8_t* last) {
        return static_cast<std::uint32_t>(last - run.lasts);
    }
    // A sixth number the run cannot take, on the given line: the run so far is given, and a sixth
    // met again begins the next run (1 returned, the sixths it holds); an invalid line is counted (0).
    // Kept out of the loop, which would otherwise keep ready for it what only it needs.
    [[gnu::noinline]] std::uint32_t breakRun(Visitor& visitor, CombinationRun& run, std::uint32_t count,
                                             std::uint64_t taken, std::uint64_t fiveTaken, std::uint8_t last,
                                             std::uint64_t bit, std::uint64_t line, std::uint32_t lineStep) {
        tally_.valid += give(visitor, run, count, taken);
        if ((fiveTaken & bit) != 0) {
            invalid(line);
            run.firstLine = line + lineStep;
            return 0;
        }
        run.firstLine = line;
        run.lasts[0] = last;
        return 1;
    }

    // The run of count sixths, whose bits with the five's (and the bit of no number) are taken: how
    // many it gave.
    static std::uint32_t give(Visitor& visitor, CombinationRun& run, std::uint32_t count,
                              std::uint64_t taken) {
        if (count == 0) return 0;
        run.count = count;
        run.lastsMask = taken & ~(run.prefixMask | kNotANumberBit);
        visitor.run(run);
        return count;
    }

    const bool legal_;
    Visitor& visitor_;
    ReadTally& tally_;
    std::uint8_t group_[kCombinationSize] = {};
    int groupLines_ = 0;
    std::uint64_t groupLine_ = 0;
    bool groupWellFormed_ = true;
};

}  // namespace detail

// Opens the file (a name "-" or a pipe is standard input, read once as it comes), takes its format
// from its first line and gives every valid combination to visitor.run(const CombinationRun&).
// Throws runtime::Failure when the file cannot be opened or read, or holds no line.
template <typename Visitor>
ReadFacts readCombinations(const std::string& fileName, Visitor& visitor) {
    runtime::InputFile input(fileName, runtime::InputFile::Accept::StandardInputToo);
    ReadFacts facts;
    facts.fileName = input.fileName();
    facts.format = formatOfFirstLine(peekFirstLine(input));
    detail::CombinationRules<Visitor> rules(facts.format, visitor, facts.tally);
    check::LineEndTally lines;
    const bool stop = false;
    check::scanLines(input, rules, lines, stop);
    return facts;
}

// "03 11 19 27 38 45": the numbers in file order, two digits each.
std::string combinationText(const Combination& combination);

}  // namespace vexaro::engine
