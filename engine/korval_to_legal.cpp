#include "engine/korval_to_legal.h"

#include <cstring>
#include <string>

#include "engine/conversion_loop.h"
#include "engine/general_value.h"
#include "engine/plain_layout.h"
#include "engine/short_line_layout.h"
#include "engine/texts.h"
#include "runtime/failure.h"
#include "runtime/text.h"

namespace vexaro::engine {

namespace {

constexpr std::size_t kNumbers = 6;

// A KORVAL group of six lines read, a LEGAL line written.
class KorvalGroups {
  public:
    static constexpr std::size_t kPlainBytes = kPlainKorvalGroupBytes;
    static constexpr std::size_t kShortBytes = kShortKorvalGroupBytes;
    static constexpr std::size_t kWrittenBytes = kPlainLegalLineBytes;

    static std::size_t convertPlain(const char* in, std::size_t count, std::size_t, char* out) {
        return convertPlainKorvalGroups(in, count, out);
    }
    static std::size_t convertShort(const char* in, std::size_t count, std::size_t available, char lineEnd,
                                    char* out) {
        return convertShortKorvalGroups(in, count, available, lineEnd, out);
    }

    // Six fields through the general field reader, whatever their layout.
    void convertOne(runtime::InputFile& input, runtime::OutputFile& output, PieceLengths& lengths) {
        line_.clear();
        for (std::size_t k = 0; k < kNumbers; ++k) {
            // The end of the file is tested before the first field only; later it is a file
            // that stops inside a combination.
            if (k > 0 && input.atEnd())
                throw runtime::Failure(texts::incompleteCombination(input.fileName(), k));
            const std::string_view field = input.readField();
            // The first five fields are general values: a number loses its leading zeros.
            std::string_view text = field;
            if (k + 1 < kNumbers && numberTextOf(field, number_)) text = number_;
            const std::size_t before = line_.size();
            if (text.size() == 1) line_ += '0';
            line_ += text;
            // Trimmed in place: no string is made for the piece.
            const std::string_view piece = runtime::trim(std::string_view(line_).substr(before));
            if (piece.empty()) {
                line_.erase(before);
            } else {
                const std::size_t start = static_cast<std::size_t>(piece.data() - line_.data());
                line_.erase(start + piece.size());
                line_.erase(before, start - before);
            }
            lengths[k] = line_.size() - before;
        }
        line_ += "\r\n";
        char* at = output.reserve(line_.size());
        std::memcpy(at, line_.data(), line_.size());
        output.produced(line_.size());
    }

    // The pieces stand side by side before the final CR LF.
    static CombinationTexts lastCombination(std::string_view written, const PieceLengths& lengths) {
        return lastPieces(written.substr(0, written.size() - 2), lengths, 0);
    }

  private:
    std::string line_;
    std::string number_;
};

}  // namespace

std::optional<CombinationTexts> convertKorvalToLegal(runtime::InputFile& input, runtime::OutputFile& output) {
    KorvalGroups layout;
    return convertFile(layout, input, output);
}

}  // namespace vexaro::engine
