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
    if (line.firstNonDigitColumn == 0) {
        const char* other = std::find_if_not(piece, piece + size, isDigit);
        if (other != piece + size) {
            line.firstNonDigitColumn = line.length + static_cast<std::uint64_t>(other - piece) + 1;
            line.firstNonDigit = static_cast<unsigned char>(*other);
        }
    }
    line.length += size;
}

}  // namespace

void LineFeed::feed(const char* data, std::size_t size) {
    if (!started_) {
        // The mark is set aside only when all three of its bytes start the file.
        const std::size_t take = std::min(kByteOrderMark.size() - headSize_, size);
        std::memcpy(head_ + headSize_, data, take);
        const std::size_t held = headSize_;  // bytes of earlier pieces
        headSize_ += take;
        const std::string_view head(head_, headSize_);
        if (headSize_ < kByteOrderMark.size() && kByteOrderMark.starts_with(head)) return;
        started_ = true;
        if (head == kByteOrderMark) {
            tally_.byteOrderMark = true;
            data += take;
            size -= take;
        } else if (held > 0) {
            scan(head_, head_ + held);
        }
    }
    scan(data, data + size);
}

void LineFeed::finish() {
    if (!started_) {
        started_ = true;
        scan(head_, head_ + headSize_);
    }
    if (pendingCr_) {
        pendingCr_ = false;
        finishLine(LineEnd::CrOnly);
    }
    if (open_) finishLine(LineEnd::None);
    // The mark is characters to the verification's count: a first line of the mark alone holds
    // some, even when the file ends there.
    if (tally_.byteOrderMark && (tally_.lines == 0 || firstLineEmpty_)) ++tally_.nonEmptyLines;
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
            if (const std::size_t taken = takeRun(p, static_cast<std::size_t>(end - p))) {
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
    for (const char lineEnd : {'\n', '\r'}) {
        if (taken > 0) break;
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
    if (ends != &tally_.crLf && tally_.firstOtherLine == 0) tally_.firstOtherLine = first;
    return taken;
}

void LineFeed::finishLine(LineEnd end) {
    ++tally_.lines;
    if (line_.length > 0)
        ++tally_.nonEmptyLines;
    else if (line_.number == 1)
        firstLineEmpty_ = true;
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
    if ((end == LineEnd::LfOnly || end == LineEnd::CrOnly) && tally_.firstOtherLine == 0) {
        tally_.firstOtherLine = line_.number;
    }
    rules_.takeLine(line_);
    ++nextLine_;
    open_ = false;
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
