#include "engine/korval_to_legal.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/general_value.h"
#include "engine/texts.h"
#include "runtime/failure.h"
#include "runtime/text.h"

namespace vexaro::engine {

namespace {

constexpr std::size_t kNumbers = 6;
constexpr std::size_t kPlainGroupBytes = 24;  // six lines "dd" CR LF
constexpr std::size_t kPlainLineBytes = 14;   // twelve digits CR LF

std::uint32_t load32(const char* p) {
    std::uint32_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Six lines of two digits each, the layout this program writes. Such a group converts to its
// twelve digits unchanged: "05" reads as 5 and gets its "0" back, "12" stays "12".
bool isPlainGroup(const char* p) {
    for (std::size_t k = 0; k < kNumbers; ++k) {
        const char* line = p + 4 * k;
        if (!isDigit(line[0]) || !isDigit(line[1]) || line[2] != '\r' || line[3] != '\n') return false;
    }
    return true;
}

void packPlainGroup(const char* group, char* line) {
    for (std::size_t k = 0; k < kNumbers; ++k) {
        const std::uint32_t word = load32(group + 4 * k);
        std::memcpy(line + 2 * k, &word, 2);
    }
    line[12] = '\r';
    line[13] = '\n';
}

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

}  // namespace

std::optional<CombinationTexts> convertKorvalToLegal(runtime::InputFile& input, runtime::OutputFile& output) {
    GroupReader reader(input, output);
    PieceLengths lengths{};
    bool wroteAny = false;
    for (;;) {
        const std::string_view data = input.peek(kPlainGroupBytes);
        if (data.empty()) break;
        // Runs of plain groups straight from the input buffer into the output buffer.
        const std::size_t groups = std::min(data.size() / kPlainGroupBytes,
                                            runtime::OutputFile::kBufferSize / kPlainLineBytes / 2);
        std::size_t done = 0;
        if (groups > 0) {
            char* out = output.reserve(groups * kPlainLineBytes);
            std::size_t n = 0;
            while (n < groups && isPlainGroup(data.data() + done)) {
                packPlainGroup(data.data() + done, out + n * kPlainLineBytes);
                done += kPlainGroupBytes;
                ++n;
            }
            output.produced(n * kPlainLineBytes);
            input.consume(done);
        }
        if (done > 0) {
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
