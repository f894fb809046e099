#include "engine/korval_to_legal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/general_value.h"
#include "engine/plain_layout.h"
#include "engine/texts.h"
#include "runtime/failure.h"
#include "runtime/text.h"

namespace vexaro::engine {

namespace {

constexpr std::size_t kNumbers = 6;

// One group through the general field reader; for any layout other than the plain one.
class GroupReader {
  public:
    GroupReader(runtime::InputFile& input, runtime::OutputFile& output) : input_(input), output_(output) {}

    void convertOne(PieceLengths& lengths) {
        line_.clear();
        for (std::size_t k = 0; k < kNumbers; ++k) {
            // The end of the file is tested before the first field only; later it is a file
            // that stops inside a combination.
            if (k > 0 && input_.atEnd())
                throw runtime::Failure(texts::incompleteCombination(input_.fileName(), k));
            const std::string_view field = input_.readField();
            // The first five fields are general values: a number loses its leading zeros.
            std::string_view text = field;
            if (k + 1 < kNumbers && numberTextOf(field, number_)) text = number_;
            const std::size_t before = line_.size();
            if (text.size() == 1) line_ += '0';
            line_ += text;
            const std::string_view piece = runtime::trim(std::string_view(line_).substr(before));
            line_.replace(before, std::string::npos, std::string(piece));
            lengths[k] = line_.size() - before;
        }
        line_ += "\r\n";
        char* at = output_.reserve(line_.size());
        std::memcpy(at, line_.data(), line_.size());
        output_.produced(line_.size());
    }

  private:
    runtime::InputFile& input_;
    runtime::OutputFile& output_;
    std::string line_;
    std::string number_;
};

// Converts the run of plain groups at the start of data, in whichever of the three line ends its
// first group uses, straight from the input buffer into the output buffer. Returns the bytes read.
std::size_t convertPlainRun(std::string_view data, runtime::OutputFile& output) {
    const std::size_t most = runtime::OutputFile::kBufferSize / kPlainLegalLineBytes / 2;
    const std::size_t groups = std::min(data.size() / kShortKorvalGroupBytes, most);
    if (groups == 0) return 0;
    char* out = output.reserve(groups * kPlainLegalLineBytes + kPlainSlack);
    std::size_t n =
        convertPlainKorvalGroups(data.data(), std::min(data.size() / kPlainKorvalGroupBytes, most), out);
    std::size_t groupBytes = kPlainKorvalGroupBytes;
    for (const char lineEnd : {'\n', '\r'}) {
        if (n > 0) break;
        n = convertShortKorvalGroups(data.data(), groups, data.size(), lineEnd, out);
        groupBytes = kShortKorvalGroupBytes;
    }
    output.produced(n * kPlainLegalLineBytes);
    return n * groupBytes;
}

}  // namespace

std::optional<CombinationTexts> convertKorvalToLegal(runtime::InputFile& input, runtime::OutputFile& output) {
    GroupReader reader(input, output);
    PieceLengths lengths{};
    bool wroteAny = false;
    for (;;) {
        // One byte more than a group: a short group's CR needs the byte after it seen.
        const std::string_view data = input.peek(kPlainKorvalGroupBytes + 1);
        if (data.empty()) break;
        const std::size_t done = convertPlainRun(data, output);
        if (done > 0) {
            input.consume(done);
            lengths.fill(2);
        } else {
            reader.convertOne(lengths);
        }
        wroteAny = true;
    }
    if (!wroteAny) return std::nullopt;
    const std::string_view written = output.pending();
    return lastPieces(written.substr(0, written.size() - 2), lengths, 0);
}

}  // namespace vexaro::engine
