#include "engine/legal_to_korval.h"

#include <cstdint>
#include <cstring>

#include "runtime/text.h"

namespace vexaro::engine {

namespace {

constexpr std::size_t kNumbers = 6;
constexpr std::size_t kPlainLineBytes = 14;   // twelve characters CR LF
constexpr std::size_t kPlainGroupBytes = 24;  // six lines of two characters CR LF

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

bool hasByte(std::uint64_t word, unsigned char byte) {
    const std::uint64_t x = word ^ (kOnes * byte);
    return ((x - kOnes) & ~x & kHighs) != 0;
}

// Twelve characters with no line end among them, then CR LF: the layout this program writes.
bool isPlainLine(const char* p) {
    std::uint64_t first;
    std::uint64_t last;  // characters 5 to 12; overlaps the first word, which does no harm
    std::memcpy(&first, p, 8);
    std::memcpy(&last, p + 4, 8);
    if (hasByte(first, '\r') || hasByte(first, '\n') || hasByte(last, '\r') || hasByte(last, '\n')) return false;
    return p[12] == '\r' && p[13] == '\n';
}

void splitPlainLine(const char* line, char* out) {
    for (std::size_t k = 0; k < kNumbers; ++k) {
        out[4 * k] = line[2 * k];
        out[4 * k + 1] = line[2 * k + 1];
        out[4 * k + 2] = '\r';
        out[4 * k + 3] = '\n';
    }
}

// One line through the general line reader: the pieces at positions 1, 3, 5, 7, 9 and 11.
void convertOne(runtime::InputFile& input, runtime::OutputFile& output, PieceLengths& lengths) {
    const std::string_view head = input.readLine(kLegalLineUsed).head;
    char* out = output.reserve(kPlainGroupBytes);
    std::size_t n = 0;
    for (std::size_t k = 0; k < kNumbers; ++k) {
        const std::string_view piece = runtime::substring(head, 2 * k + 1, 2);
        std::memcpy(out + n, piece.data(), piece.size());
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
        const std::string_view data = input.peek(kPlainLineBytes);
        if (data.empty()) break;
        const std::size_t lines = std::min(data.size() / kPlainLineBytes,
                                           runtime::OutputFile::kBufferSize / kPlainGroupBytes / 2);
        std::size_t done = 0;
        if (lines > 0) {
            char* out = output.reserve(lines * kPlainGroupBytes);
            std::size_t n = 0;
            while (n < lines && isPlainLine(data.data() + done)) {
                splitPlainLine(data.data() + done, out + n * kPlainGroupBytes);
                done += kPlainLineBytes;
                ++n;
            }
            output.produced(n * kPlainGroupBytes);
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
