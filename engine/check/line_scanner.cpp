#include "engine/check/line_scanner.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "runtime/delimiter_search.h"

namespace vexaro::check {

namespace {

// Enough bytes to see a CR and the byte after it, and to let the rules take whole lines.
constexpr std::size_t kAhead = 64;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Adds a piece of the current line to what is known of it.
void append(LineInfo& line, const char* piece, std::size_t size) {
    if (line.length < LineInfo::kHeadKept) {
        const std::size_t room = LineInfo::kHeadKept - static_cast<std::size_t>(line.length);
        std::memcpy(line.head + line.length, piece, std::min(room, size));
    }
    const char* keepFrom = piece;
    if (line.firstNonDigitColumn == 0) {
        const char* other = std::find_if_not(piece, piece + size, isDigit);
        if (other != piece + size) {
            line.firstNonDigitColumn = line.length + static_cast<std::uint64_t>(other - piece) + 1;
            line.firstNonDigit = static_cast<unsigned char>(*other);
            keepFrom = other;
        }
    }
    // The bytes from the first character that is not a digit, which may go on in the next piece.
    if (line.firstNonDigitColumn != 0 && line.nonDigitKept < sizeof line.nonDigitBytes) {
        const std::size_t room = sizeof line.nonDigitBytes - line.nonDigitKept;
        const std::size_t count = std::min(room, static_cast<std::size_t>(piece + size - keepFrom));
        std::memcpy(line.nonDigitBytes + line.nonDigitKept, keepFrom, count);
        line.nonDigitKept = static_cast<std::uint8_t>(line.nonDigitKept + count);
    }
    line.length += size;
}

// UTF-16 text, with its mark (FF FE, FE FF) or without, starts with a zero byte beside a character.
bool startsAsUtf16(std::string_view start) {
    if (start.size() < 2) return false;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(start[i]); };
    if ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF)) return true;
    return (byte(0) == 0) != (byte(1) == 0);
}

Finding fileFindingAt(std::uint64_t line, FaultKind kind) {
    Finding finding;
    finding.line = line;
    finding.kind = kind;
    return finding;
}

class Scanner {
  public:
    Scanner(runtime::InputFile& input, LineRules& rules, LineEndTally& tally)
        : input_(input), rules_(rules), tally_(tally), wellFormedSize_(rules.wellFormedSize()) {}

    void run(const bool& stop) {
        const std::string_view start = input_.peek(3);
        if (start.substr(0, 3) == kByteOrderMark) {
            tally_.byteOrderMark = true;
            input_.consume(3);
            rules_.fileFinding(fileFindingAt(1, FaultKind::ByteOrderMark));
        } else if (startsAsUtf16(start)) {
            tally_.utf16 = true;
            silent_ = true;
            rules_.fileFinding(fileFindingAt(1, FaultKind::Utf16));
        }
        for (;;) {
            if (stop) return;
            const std::string_view block = input_.peek(kAhead);
            if (block.empty()) break;
            // Fewer bytes than asked for means the file ends with this block.
            const bool lastBlock = block.size() < kAhead;
            const std::size_t used = scanBlock(block.data(), block.data() + block.size(), lastBlock);
            input_.consume(used);
        }
        if (open_) finishLine(LineEnd::None);
        rules_.finish();
    }

  private:
    // Returns how many bytes of the block are done with.
    std::size_t scanBlock(const char* data, const char* end, bool lastBlock) {
        const char* p = data;
        while (p < end) {
            if (!open_) {
                const std::size_t taken =
                    silent_ ? 0 : rules_.takeWellFormed(p, static_cast<std::size_t>(end - p), nextLine_);
                const std::uint64_t lines = taken / wellFormedSize_;
                nextLine_ += lines;
                tally_.lines += lines;
                tally_.crLf += lines;
                tally_.nonEmptyLines += lines;
                p += taken;
                if (p == end) break;
                open_ = true;
                line_ = LineInfo{};
                line_.number = nextLine_;
            }
            const std::size_t at = runtime::findLineEnd(p, static_cast<std::size_t>(end - p));
            append(line_, p, at);
            p += at;
            if (p == end) break;  // the line goes on in the next block
            if (*p == '\n') {
                finishLine(LineEnd::LfOnly);
                p += 1;
            } else if (p + 1 < end) {
                const bool crLf = p[1] == '\n';
                finishLine(crLf ? LineEnd::CrLf : LineEnd::CrOnly);
                p += crLf ? 2 : 1;
            } else if (lastBlock) {
                finishLine(LineEnd::CrOnly);
                p += 1;
            } else {
                break;  // a CR that ends the block: the next byte decides between CR and CR LF
            }
        }
        return static_cast<std::size_t>(p - data);
    }

    void finishLine(LineEnd end) {
        ++tally_.lines;
        if (line_.length > 0) ++tally_.nonEmptyLines;
        switch (end) {
            case LineEnd::CrLf:
                ++tally_.crLf;
                break;
            case LineEnd::LfOnly:
                ++tally_.lfOnly;
                break;
            case LineEnd::CrOnly:
                ++tally_.crOnly;
                break;
            case LineEnd::None:
                tally_.missingFinal = true;
                break;
        }
        const bool firstOther =
            (end == LineEnd::LfOnly || end == LineEnd::CrOnly) && tally_.firstOtherLine == 0;
        if (firstOther) tally_.firstOtherLine = line_.number;
        ++nextLine_;
        open_ = false;
        if (silent_) return;
        rules_.takeLine(line_);
        if (firstOther || end == LineEnd::None) {
            Finding finding = fileFindingAt(
                line_.number, end == LineEnd::None ? FaultKind::MissingFinalLineEnd : FaultKind::LineEnd);
            if (end != LineEnd::None) finding.value = static_cast<std::uint8_t>(end);
            finding.setText(line_.head, line_.length);
            rules_.fileFinding(finding);
        }
    }

    runtime::InputFile& input_;
    LineRules& rules_;
    LineEndTally& tally_;
    const std::size_t wellFormedSize_;
    std::uint64_t nextLine_ = 1;
    bool open_ = false;    // a line has begun and its end is not yet read
    bool silent_ = false;  // UTF-16: lines are counted, not judged
    LineInfo line_;
};

}  // namespace

void scanLines(runtime::InputFile& input, LineRules& rules, LineEndTally& tally, const bool& stop) {
    Scanner(input, rules, tally).run(stop);
}

}  // namespace vexaro::check
