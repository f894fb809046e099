#include "engine/format/first_line.h"

#include <algorithm>

#include "runtime/failure.h"
#include "runtime/messages.h"

namespace vexaro::engine {

namespace texts {

std::string emptyFile(std::string_view fileName) {
    return "El archivo " + runtime::messages::quoted(fileName) +
           " está vacío: no contiene ninguna combinación.";
}

}  // namespace texts

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

bool startsWithMark(std::string_view bytes) {
    return bytes.substr(0, kByteOrderMarkSize) == std::string_view(kByteOrderMark, kByteOrderMarkSize);
}

}  // namespace

bool skipByteOrderMark(runtime::InputFile& input) {
    if (!startsWithMark(input.peek(kByteOrderMarkSize))) return false;
    input.consume(kByteOrderMarkSize);
    return true;
}

FirstLine peekFirstLine(runtime::InputFile& input) {
    if (input.atEnd()) throw runtime::Failure(texts::emptyFile(input.fileName()));
    std::string_view bytes = input.peek(kByteOrderMarkSize + kBlankLinesLooked + kFirstLineKept + 1);
    FirstLine first{{}, 0};
    first.byteOrderMark = startsWithMark(bytes);
    if (first.byteOrderMark) bytes.remove_prefix(kByteOrderMarkSize);
    if (bytes.empty()) throw runtime::Failure(texts::emptyFile(input.fileName()));
    // Past the empty lines at the start, counted as the readers split lines.
    std::size_t at = 0;
    std::uint64_t skipped = 0;
    // The line looked for must fit in what the buffer shows after the empty lines (a CR LF may
    // take the look one byte past).
    constexpr std::size_t kRoom = runtime::InputFile::kBufferSize - kByteOrderMarkSize - kFirstLineKept - 2;
    const std::size_t looked = std::min({bytes.size(), kBlankLinesLooked, kRoom});
    while (at < looked && isLineEnd(bytes[at])) {
        at += bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
        ++skipped;
    }
    // Only line ends (or too many of them to look past): the first line is the empty one.
    if (at == bytes.size() || isLineEnd(bytes[at])) {
        first.length = 0;
        return first;
    }
    first.number = skipped + 1;
    const std::string_view start = bytes.substr(at, kFirstLineKept + 1);
    const std::size_t end = std::min(start.find('\r'), start.find('\n'));
    first.length = end == std::string_view::npos ? start.size() : end;
    first.head = std::string(start.substr(0, std::min<std::size_t>(first.length, kFirstLineKept)));
    return first;
}

}  // namespace vexaro::engine
