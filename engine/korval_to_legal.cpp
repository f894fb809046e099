#include "engine/korval_to_legal.h"

#include <bit>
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

std::uint64_t load64(const char* p) {
    std::uint64_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// Each 64-bit word of a plain group holds two lines: digit, digit, CR, LF, digit, digit, CR, LF
// (byte 0 first, as on the little-endian machines this runs on).
constexpr std::uint64_t kDigitLanes = 0x0000FFFF0000FFFFULL;
constexpr std::uint64_t kLineEnds = 0x0A0D00000A0D0000ULL;
constexpr std::uint64_t kZeros = 0x0000303000003030ULL;
constexpr std::uint64_t kOverNine = 0x0000767600007676ULL;  // 9 + 0x76 = 0x7F, 10 + 0x76 = 0x80
constexpr std::uint64_t kHighBits = 0x0000808000008080ULL;

bool isPlainPair(std::uint64_t word) {
    if ((word & ~kDigitLanes) != kLineEnds) return false;
    const std::uint64_t value = (word & kDigitLanes) ^ kZeros;  // a digit becomes 0 to 9
    return ((value | (value + kOverNine)) & kHighBits) == 0;
}

// Six lines of two digits each, the layout this program writes. Such a group converts to its
// twelve digits unchanged: "05" reads as 5 and gets its "0" back, "12" stays "12".
bool isPlainGroup(const char* p) {
    if constexpr (std::endian::native != std::endian::little) return false;
    return isPlainPair(load64(p)) & isPlainPair(load64(p + 8)) & isPlainPair(load64(p + 16));
}

std::uint64_t digitsOfPair(std::uint64_t word) { return (word & 0xFFFF) | ((word >> 16) & 0xFFFF0000); }

// Writes the twelve digits and CR LF; stores 16 bytes, so the caller leaves room for two more.
void packPlainGroup(const char* group, char* line) {
    const std::uint64_t first = digitsOfPair(load64(group)) | (digitsOfPair(load64(group + 8)) << 32);
    const std::uint64_t second = digitsOfPair(load64(group + 16)) | (std::uint64_t{0x0A0D} << 32);
    std::memcpy(line, &first, 8);
    std::memcpy(line + 8, &second, 8);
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
            char* out = output.reserve(groups * kPlainLineBytes + 2);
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
