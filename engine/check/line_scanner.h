// Splits a file into lines for the check, reading it in large blocks. Lines end at CR LF, CR alone
// or LF alone; a final line end leaves no empty line behind it. A UTF-8 byte-order mark at the
// start is set aside, never part of the first line. Runs of well-formed lines go to the rules in
// bulk; any other line is described by its length, its first characters and its first character
// that is not a digit, so a line of any length takes bounded memory. A UTF-16 file is named once
// and its lines are only counted: read as bytes, every one of them would be wrong.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/check/findings.h"
#include "runtime/input_file.h"

namespace vexaro::check {

struct LineInfo {
    static constexpr std::size_t kHeadKept = Finding::kTextKept;

    std::uint64_t number = 0;               // from 1
    std::uint64_t length = 0;               // without the line end
    char head[kHeadKept] = {};              // its first characters, min(length, kHeadKept) of them
    std::uint64_t firstNonDigitColumn = 0;  // 0 when every character is a digit
    unsigned char firstNonDigit = 0;
    // The first character that is not a digit, up to 4 bytes from it: a UTF-8 "ñ" is two.
    unsigned char nonDigitBytes[4] = {};
    std::uint8_t nonDigitKept = 0;
};

// The LineLayout fault of a line that is not made of the digits its format wants.
inline Finding layoutFinding(const LineInfo& line) {
    Finding finding;
    finding.line = line.number;
    finding.kind = FaultKind::LineLayout;
    finding.length = line.length;
    finding.column = line.firstNonDigitColumn;
    finding.character = line.firstNonDigit;
    for (std::size_t i = 0; i < line.nonDigitKept; ++i) finding.characterBytes[i] = line.nonDigitBytes[i];
    finding.characterLength = line.nonDigitKept;
    finding.setText(line.head, line.length);
    return finding;
}

// Where a line ends, as the scanner tells the rules of a line end that is not CR LF.
enum class LineEnd : std::uint8_t { CrLf, LfOnly, CrOnly, None };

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
    // What the file's bytes show, in line order among the lines: the mark (line 1, before it), UTF-16
    // text (line 1; no line follows), the first line ended by LF or CR alone (after that line), a
    // last line without a line end (after it). The format's rules decide which are faults.
    virtual void fileFinding(const Finding& finding) = 0;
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
    // Once the first bytes are known: sets the mark aside, or names UTF-16 text.
    void start();
    void scan(const char* data, const char* end);
    // Hands the rules a run of well-formed lines at p, ended by CR LF, LF or CR; the bytes taken.
    std::size_t takeRun(const char* p, std::size_t size);
    void finishLine(LineEnd end);

    LineRules& rules_;
    LineEndTally& tally_;
    const std::size_t wellFormedSize_;
    char head_[3] =
        {};  // the first bytes, until they show whether the file starts with the mark or as UTF-16
    std::size_t headSize_ = 0;
    bool started_ = false;
    bool pendingCr_ = false;  // the last piece ended in a CR
    std::uint64_t nextLine_ = 1;
    bool open_ = false;    // a line has begun and its end is not yet read
    bool silent_ = false;  // UTF-16: lines are counted, not judged
    LineInfo line_;
};

// Reads input to its end (or until stop becomes true, checked between blocks), giving each line
// to rules and counting line ends in tally. Throws runtime::Failure when a read fails.
void scanLines(runtime::InputFile& input, LineRules& rules, LineEndTally& tally, const bool& stop);

}  // namespace vexaro::check
