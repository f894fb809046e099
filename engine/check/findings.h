// What the check finds in a file: faults, which make the file unfit to submit, and the tallies
// behind its notes and its summary line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/check/fault_kinds.h"
#include "engine/format/combination_format.h"

namespace vexaro::check {

using FileFormat = engine::CombinationFormat;

struct Finding {
    static constexpr std::size_t kTextKept = 24;

    std::uint64_t line = 0;  // from 1
    FaultKind kind = FaultKind::LineLayout;
    std::uint64_t length = 0;     // LineLayout: the line's length
    std::uint64_t column = 0;     // LineLayout: first character that is not a digit (0: none);
                                  // LEGAL number faults: where the number starts
    std::uint64_t earlier = 0;    // NumberRepeated: LEGAL column, KORVAL line of the first one;
                                  // CombinationRepeated: first line of the earlier combination
    std::uint8_t value = 0;       // number faults: the number; ShortCombination: numbers it holds;
                                  // LineEnd: the LineEnd found (1 LF alone, 2 CR alone)
    unsigned char character = 0;  // LineLayout: the character at column
    // LineLayout: the bytes from column on, up to 4, so that a UTF-8 character is named whole.
    unsigned char characterBytes[4] = {};
    std::uint8_t characterLength = 0;
    // The line's first characters, as the report shows them beside the fault (0 when not known).
    char text[kTextKept] = {};
    std::uint8_t textLength = 0;
    bool textCut = false;  // the line goes on beyond text

    void setText(const char* from, std::uint64_t length) {
        textLength = static_cast<std::uint8_t>(length < kTextKept ? length : kTextKept);
        for (std::size_t i = 0; i < textLength; ++i) text[i] = from[i];
        textCut = length > kTextKept;
    }
};

// Receives the findings of one pass over a file, in line order.
class FindingSink {
  public:
    virtual ~FindingSink() = default;
    virtual void add(const Finding& finding) = 0;
};

// What the combinations of a file add up to.
struct CombinationTally {
    std::uint64_t read = 0;  // LEGAL: every line; KORVAL: every group of up to 6 lines
    std::uint64_t withoutFault = 0;
    std::uint64_t unordered = 0;  // well-formed combinations whose numbers are not ascending
    std::uint64_t firstUnorderedLine = 0;
};

struct LineEndTally {
    std::uint64_t lines = 0;
    std::uint64_t crLf = 0;
    std::uint64_t lfOnly = 0;
    std::uint64_t crOnly = 0;
    std::uint64_t firstOtherLine = 0;  // first line ended by something else than CR LF
    bool missingFinal = false;         // the last line has no line end
    bool byteOrderMark = false;        // the file starts with the UTF-8 byte-order mark, set aside
    bool utf16 = false;                // the file starts as UTF-16 text
    // Lines that hold at least one character, the mark set aside: the verification's count, which
    // Verificar takes from here so as to read the file once.
    std::uint64_t nonEmptyLines = 0;
};

struct FileHeading {
    std::string fileName;
    FileFormat format = FileFormat::Legal;
    bool forced = false;  // chosen with --format rather than by the first line
    std::uint64_t firstLineLength = 0;
    bool firstLineLonger = false;  // longer than firstLineLength, which is then all that was looked at
    // The line the format is read from: the first that holds characters, after any empty ones.
    std::uint64_t firstLineNumber = 1;
};

struct CheckSummary {
    CombinationTally combinations;
    LineEndTally lineEnds;
    std::array<std::uint64_t, kFaultKindCount> faults{};
    std::uint64_t listed = 0;        // findings given one line each, faults and warnings
    std::uint64_t listedFaults = 0;  // those of them that are faults
    std::uint64_t maxFaults = 0;     // the cap on listed findings
    bool warningsListed = true;      // false: the listing holds faults only

    // Every finding counted, faults and warnings alike: what the listing draws from.
    std::uint64_t faultCount() const {
        std::uint64_t total = 0;
        for (const std::uint64_t count : faults) total += count;
        return total;
    }
    std::uint64_t warningCount() const { return faultCount() - rejectingCount(); }
    // Only the findings whose kind is a fault: what makes the file unfit as a source.
    std::uint64_t rejectingCount() const {
        std::uint64_t total = 0;
        for (std::size_t kind = 0; kind < kFaultKindCount; ++kind) {
            if (kFaultKinds[kind].severity == Severity::Fault) total += faults[kind];
        }
        return total;
    }
};

}  // namespace vexaro::check
