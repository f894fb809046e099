#include "engine/legal_to_korval.h"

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

}  // namespace

std::optional<CombinationTexts> convertLegalToKorval(runtime::InputFile& input, runtime::OutputFile& output) {
    PieceLengths lengths{};
    bool wroteAny = false;
    for (;;) {
        const std::string_view data = input.peek(kPlainLegalLineBytes);
        if (data.empty()) break;
        const std::size_t lines = std::min(data.size() / kPlainLegalLineBytes,
                                           runtime::OutputFile::kBufferSize / kPlainKorvalGroupBytes / 2);
        std::size_t done = 0;
        if (lines > 0) {
            char* out = output.reserve(lines * kPlainKorvalGroupBytes + kPlainSlack);
            const std::size_t n = convertPlainLegalLines(data.data(), lines, data.size(), out);
            output.produced(n * kPlainKorvalGroupBytes);
            done = n * kPlainLegalLineBytes;
            input.consume(done);
        }
        if (done > 0) {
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
