#include "engine/legal_to_korval.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/plain_layout.h"
#include "runtime/text.h"

namespace vexaro::engine {

namespace {

constexpr std::size_t kNumbers = 6;
// One line through the general line reader: the pieces at positions 1, 3, 5, 7, 9 and 11.
void convertOne(runtime::InputFile& input, runtime::OutputFile& output, PieceLengths& lengths) {
    const std::string_view head = input.readLine(kLegalLineUsed).head;
    char* out = output.reserve(kPlainKorvalGroupBytes);
    std::size_t n = 0;
    for (std::size_t k = 0; k < kNumbers; ++k) {
        const std::string_view piece = runtime::substring(head, 2 * k + 1, 2);
        // A piece past the end of a short line is empty and may have no data at all.
        if (!piece.empty()) std::memcpy(out + n, piece.data(), piece.size());
        n += piece.size();
        out[n++] = '\r';
        out[n++] = '\n';
        lengths[k] = piece.size();
    }
    output.produced(n);
}

// Converts the run of plain lines at the start of data, in whichever of the three line ends its
// first line uses, straight from the input buffer into the output buffer. Returns the bytes read.
std::size_t convertPlainRun(std::string_view data, runtime::OutputFile& output) {
    const std::size_t most = runtime::OutputFile::kBufferSize / kPlainKorvalGroupBytes / 2;
    const std::size_t lines = std::min(data.size() / kShortLegalLineBytes, most);
    if (lines == 0) return 0;
    char* out = output.reserve(lines * kPlainKorvalGroupBytes + kPlainSlack);
    std::size_t n = convertPlainLegalLines(data.data(), std::min(data.size() / kPlainLegalLineBytes, most),
                                           data.size(), out);
    std::size_t lineBytes = kPlainLegalLineBytes;
    for (const char lineEnd : {'\n', '\r'}) {
        if (n > 0) break;
        n = convertShortLegalLines(data.data(), lines, data.size(), lineEnd, out);
        lineBytes = kShortLegalLineBytes;
    }
    output.produced(n * kPlainKorvalGroupBytes);
    return n * lineBytes;
}

}  // namespace

std::optional<CombinationTexts> convertLegalToKorval(runtime::InputFile& input, runtime::OutputFile& output) {
    PieceLengths lengths{};
    bool wroteAny = false;
    for (;;) {
        // One byte more than a line: a short line's CR needs the byte after it seen.
        const std::string_view data = input.peek(kPlainLegalLineBytes + 1);
        if (data.empty()) break;
        const std::size_t done = convertPlainRun(data, output);
        if (done > 0) {
            input.consume(done);
            lengths.fill(2);
        } else {
            convertOne(input, output, lengths);
        }
        wroteAny = true;
    }
    if (!wroteAny) return std::nullopt;
    return lastPieces(output.pending(), lengths, 2);
}

}  // namespace vexaro::engine
