#include "engine/legal_to_korval.h"

#include <cstring>

#include "engine/conversion_loop.h"
#include "engine/plain_layout.h"
#include "engine/short_line_layout.h"
#include "runtime/text.h"

namespace vexaro::engine {

namespace {

constexpr std::size_t kNumbers = 6;

// A LEGAL line read, a KORVAL group of six lines written.
struct LegalLines {
    static constexpr std::size_t kPlainBytes = kPlainLegalLineBytes;
    static constexpr std::size_t kShortBytes = kShortLegalLineBytes;
    static constexpr std::size_t kWrittenBytes = kPlainKorvalGroupBytes;

    static std::size_t convertPlain(const char* in, std::size_t count, std::size_t available, char* out) {
        return convertPlainLegalLines(in, count, available, out);
    }
    static std::size_t convertShort(const char* in, std::size_t count, std::size_t available, char lineEnd,
                                    char* out) {
        return convertShortLegalLines(in, count, available, lineEnd, out);
    }

    // One line through the general line reader: the pieces at positions 1, 3, 5, 7, 9 and 11.
    static void convertOne(runtime::InputFile& input, runtime::OutputFile& output, PieceLengths& lengths) {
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

    // Each piece is followed by its CR LF.
    static CombinationTexts lastCombination(std::string_view written, const PieceLengths& lengths) {
        return lastPieces(written, lengths, 2);
    }
};

}  // namespace

std::optional<CombinationTexts> convertLegalToKorval(runtime::InputFile& input, runtime::OutputFile& output) {
    LegalLines layout;
    return convertFile(layout, input, output);
}

}  // namespace vexaro::engine
