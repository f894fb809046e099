// Splits a file into lines for the check, reading it in large blocks. Lines end at CR LF, CR alone
// or LF alone; a final line end leaves no empty line behind it. A UTF-8 byte-order mark at the
// start is noted and not taken as part of the first line. Runs of well-formed lines go to the
// rules in bulk; any other line is described by its length, its first characters and its first
// character that is not a digit, so a line of any length takes bounded memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/check/findings.h"
#include "runtime/input_file.h"

namespace vexaro::check {

struct LineInfo {
    static constexpr std::size_t kHeadKept = 12;

    std::uint64_t number = 0;               // from 1
    std::uint64_t length = 0;               // without the line end
    char head[kHeadKept] = {};              // its first characters, min(length, kHeadKept) of them
    std::uint64_t firstNonDigitColumn = 0;  // 0 when every character is a digit
    unsigned char firstNonDigit = 0;
};

class LineRules {
  public:
    virtual ~LineRules() = default;
    // Takes well-formed lines, each ended by CR LF, from the start of [data, data + size), as many
    // as it can, and returns how many bytes it took (whole lines only). firstLine is the number of
    // the first of them. Taking none is always allowed.
    virtual std::size_t takeWellFormed(const char* data, std::size_t size, std::uint64_t firstLine) = 0;
    // The same for well-formed lines each ended by the one byte lineEnd (LF, or CR not followed by
    // LF) instead of CR LF, which are one byte shorter. The scanner counts their line ends as it
    // counts those of any other line; taking none is always allowed.
    virtual std::size_t takeShortEnded(const char* data, std::size_t size, std::uint64_t firstLine,
                                       char lineEnd) = 0;
    // The size of one well-formed line with its CR LF.
    virtual std::size_t wellFormedSize() const = 0;
    virtual void takeLine(const LineInfo& line) = 0;
    // After the last line.
    virtual void finish() = 0;
};

// The same split for bytes handed over in pieces of any size, as whoever reads the file gets them:
// the check that rides on a conversion's reads. A line may run across pieces; the byte after a CR
// decides in the next piece between CR and CR LF.
class LineFeed {
  public:
    LineFeed(LineRules& rules, LineEndTally& tally)
        : rules_(rules), tally_(tally), wellFormedSize_(rules.wellFormedSize()) {}

    void feed(const char* data, std::size_t size);
    // After the last byte: ends the last line and tells the rules.
    void finish();

  private:
    void scan(const char* data, const char* end);
    // Hands the rules a run of well-formed lines at p, ended by CR LF, LF or CR; the bytes taken.
    std::size_t takeRun(const char* p, std::size_t size);
    enum class LineEnd { CrLf, LfOnly, CrOnly, None };
    void finishLine(LineEnd end);

    LineRules& rules_;
    LineEndTally& tally_;
    const std::size_t wellFormedSize_;
    char head_[3] = {};  // the first bytes, until they show whether the file starts with the mark
    std::size_t headSize_ = 0;
    bool started_ = false;
    bool pendingCr_ = false;  // the last piece ended in a CR
    std::uint64_t nextLine_ = 1;
    bool open_ = false;  // a line has begun and its end is not yet read
    bool firstLineEmpty_ = false;
    LineInfo line_;
};

// Reads input to its end (or until stop becomes true, checked between blocks), giving each line
// to rules and counting line ends in tally. Throws runtime::Failure when a read fails.
void scanLines(runtime::InputFile& input, LineRules& rules, LineEndTally& tally, const bool& stop);

}  // namespace vexaro::check
