#include "engine/check/line_scanner.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "runtime/delimiter_search.h"

namespace vexaro::check {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

}  // namespace

void LineFeed::feed(const char* data, std::size_t size) {
    if (!started_) {
        // The first bytes tell the mark and UTF-16 apart from text; they wait until there are three.
        const std::size_t take = std::min(sizeof head_ - headSize_, size);
        std::memcpy(head_ + headSize_, data, take);
        headSize_ += take;
        data += take;
        size -= take;
        if (headSize_ < sizeof head_) return;
        start();
    }
    scan(data, data + size);
}

void LineFeed::start() {
    started_ = true;
    const std::string_view head(head_, headSize_);
    if (head == kByteOrderMark) {
        tally_.byteOrderMark = true;
        rules_.fileFinding(fileFindingAt(1, FaultKind::ByteOrderMark));
        return;
    }
    if (startsAsUtf16(head)) {
        tally_.utf16 = true;
        silent_ = true;
        rules_.fileFinding(fileFindingAt(1, FaultKind::Utf16));
    }
    scan(head_, head_ + headSize_);
}

void LineFeed::finish() {
    if (!started_) start();
    if (pendingCr_) {
        pendingCr_ = false;
        finishLine(LineEnd::CrOnly);
    }
    if (open_) finishLine(LineEnd::None);
    rules_.finish();
}

void LineFeed::scan(const char* data, const char* end) {
    const char* p = data;
    if (pendingCr_ && p < end) {
        pendingCr_ = false;
        const bool crLf = *p == '\n';
        finishLine(crLf ? LineEnd::CrLf : LineEnd::CrOnly);
        p += crLf ? 1 : 0;
    }
    while (p < end) {
        if (!open_) {
            if (const std::size_t taken = silent_ ? 0 : takeRun(p, static_cast<std::size_t>(end - p))) {
                p += taken;
                continue;
            }
            open_ = true;
            line_ = LineInfo{};
            line_.number = nextLine_;
        }
        const std::size_t at = runtime::findLineEnd(p, static_cast<std::size_t>(end - p));
        append(line_, p, at);
        p += at;
        if (p == end) break;  // the line goes on in the next piece
        if (*p == '\n') {
            finishLine(LineEnd::LfOnly);
            p += 1;
        } else if (p + 1 < end) {
            const bool crLf = p[1] == '\n';
            finishLine(crLf ? LineEnd::CrLf : LineEnd::CrOnly);
            p += crLf ? 2 : 1;
        } else {
            pendingCr_ = true;  // the next byte decides between CR and CR LF
            break;
        }
    }
}

std::size_t LineFeed::takeRun(const char* p, std::size_t size) {
    const std::uint64_t first = nextLine_;
    std::uint64_t* ends = &tally_.crLf;
    std::size_t lineSize = wellFormedSize_;
    std::size_t taken = rules_.takeWellFormed(p, size, first);
    // The first line ended by LF or CR alone is told to the rules after it, so it goes the general
    // way; the runs after it are taken in bulk.
    for (const char lineEnd : {'\n', '\r'}) {
        if (taken > 0 || tally_.firstOtherLine == 0) break;
        taken = rules_.takeShortEnded(p, size, first, lineEnd);
        ends = lineEnd == '\n' ? &tally_.lfOnly : &tally_.crOnly;
        lineSize = wellFormedSize_ - 1;
    }
    if (taken == 0) return 0;
    // Counted as the general way counts each line, the line ends of other systems by their kind.
    const std::uint64_t lines = taken / lineSize;
    nextLine_ += lines;
    tally_.lines += lines;
    *ends += lines;
    tally_.nonEmptyLines += lines;
    return taken;
}

void LineFeed::finishLine(LineEnd end) {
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
    const bool firstOther = (end == LineEnd::LfOnly || end == LineEnd::CrOnly) && tally_.firstOtherLine == 0;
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

void scanLines(runtime::InputFile& input, LineRules& rules, LineEndTally& tally, const bool& stop) {
    LineFeed lines(rules, tally);
    for (;;) {
        if (stop) return;
        const std::string_view block = input.peek();
        if (block.empty()) break;
        lines.feed(block.data(), block.size());
        input.consume(block.size());
    }
    lines.finish();
}

}  // namespace vexaro::check
