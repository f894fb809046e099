#include "engine/legal_to_korval.h"

#include <bit>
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

std::uint64_t load64(const char* p) {
    std::uint64_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// Twelve characters with no line end among them, then CR LF: the layout this program writes.
bool isPlainLine(const char* p) {
    if constexpr (std::endian::native != std::endian::little) return false;
    const std::uint64_t first = load64(p);
    const std::uint64_t last = load64(p + 4);  // characters 5 to 12, overlapping the first word
    const bool lineEndInside = hasByte(first, '\r') | hasByte(first, '\n') | hasByte(last, '\r') |
                               hasByte(last, '\n');
    return !lineEndInside && p[12] == '\r' && p[13] == '\n';
}

// Two pieces of two characters, each followed by CR LF (byte 0 first, little-endian).
std::uint64_t twoLines(std::uint64_t pieces) {
    return (pieces & 0xFFFF) | (std::uint64_t{0x0A0D} << 16) | ((pieces & 0xFFFF0000) << 16) |
           (std::uint64_t{0x0A0D} << 48);
}

void splitPlainLine(const char* line, char* out) {
    const std::uint64_t first = load64(line);
    const std::uint64_t last = load64(line + 4);
    const std::uint64_t words[3] = {twoLines(first), twoLines(first >> 32), twoLines(last >> 32)};
    std::memcpy(out, words, sizeof words);
}

// One line through the general line reader: the pieces at positions 1, 3, 5, 7, 9 and 11.
void convertOne(runtime::InputFile& input, runtime::OutputFile& output, PieceLengths& lengths) {
    const std::string_view head = input.readLine(kLegalLineUsed).head;
    char* out = output.reserve(kPlainGroupBytes);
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
