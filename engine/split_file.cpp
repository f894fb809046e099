#include "engine/split_file.h"

#include <limits>
#include <memory>

#include "runtime/failure.h"
#include "runtime/input_file.h"
#include "runtime/messages.h"
#include "runtime/output_file.h"
#include "runtime/path_parts.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexaro::engine {

namespace {

constexpr std::uint64_t kAll = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kKorvalLines = 6;

struct Scan {
    std::size_t used = 0;     // bytes done with: through the last line end wanted, or the whole block
    std::uint64_t found = 0;  // line ends among them
};

// Finds up to `wanted` line ends at the start of the block. A CR on its last byte is left for the
// next block, which tells CR LF from CR alone, unless this block is the file's last.
Scan scanLineEnds(const char* data, std::size_t size, std::uint64_t wanted, bool lastBlock) {
    Scan scan;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 17 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 1));
        const __m128i ends = _mm_or_si128(
            _mm_cmpeq_epi8(bytes, lf), _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(bytes, cr)));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(ends));
        // The count without a bit-count instruction, which not every processor has.
        const __m128i sums = _mm_sad_epu8(_mm_and_si128(ends, _mm_set1_epi8(1)), _mm_setzero_si128());
        const auto count = static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums)) +
                           static_cast<std::uint64_t>(_mm_extract_epi16(sums, 4));
        if (scan.found + count < wanted) {
            scan.found += count;
            continue;
        }
        while (scan.found + 1 < wanted) {
            mask &= mask - 1;
            ++scan.found;
        }
        ++scan.found;
        scan.used = i + static_cast<std::size_t>(__builtin_ctz(mask)) + 1;
        return scan;
    }
#endif
    for (; i < size; ++i) {
        const char c = data[i];
        if (c == '\r') {
            if (i + 1 == size && !lastBlock) {
                scan.used = i;
                return scan;
            }
            if (i + 1 < size && data[i + 1] == '\n') continue;
        } else if (c != '\n') {
            continue;
        }
        if (++scan.found == wanted) {
            scan.used = i + 1;
            return scan;
        }
    }
    scan.used = size;
    return scan;
}

// Enough bytes to see a CR and the byte after it.
constexpr std::size_t kAhead = 2;

std::string writtenSoFar(const std::vector<std::string>& parts) {
    if (parts.empty()) return " No se ha escrito ninguna parte.";
    std::string text = parts.size() == 1 ? " Se ha escrito la parte " : " Se han escrito las partes ";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == parts.size() ? " y " : ", ") + runtime::messages::quoted(parts[i]);
    }
    return text + ".";
}

}  // namespace

int partDigits(std::uint64_t parts) {
    int digits = 1;
    for (std::uint64_t limit = 10; parts >= limit && digits < 20; limit *= 10) ++digits;
    return digits < 2 ? 2 : digits;
}

std::string partName(const std::string& fileName, std::uint64_t part, int digits) {
    std::string number = std::to_string(part);
    if (static_cast<int>(number.size()) < digits)
        number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
    const std::size_t folder = runtime::folderEnd(fileName);
    const std::size_t baseStart = folder == std::string::npos ? 0 : folder + 1;
    const std::size_t dot = fileName.rfind('.');
    // A dot that begins the bare name (".LOT") starts no extension.
    if (dot == std::string::npos || dot <= baseStart) return fileName + ".parte" + number;
    return fileName.substr(0, dot) + ".parte" + number + fileName.substr(dot);
}

std::uint64_t countLines(const std::string& fileName) {
    runtime::InputFile input(fileName);
    std::uint64_t lines = 0;
    bool lineOpen = false;  // bytes after the last line end
    for (;;) {
        const std::string_view block = input.peek(kAhead);
        if (block.empty()) break;
        const Scan scan = scanLineEnds(block.data(), block.size(), kAll, block.size() < kAhead);
        lines += scan.found;
        // The block ends in a line end exactly when its last byte done with is one.
        // A CR done with always ended a line: one left for the next block is not done with yet.
        if (scan.used > 0) lineOpen = block[scan.used - 1] != '\n' && block[scan.used - 1] != '\r';
        input.consume(scan.used);
    }
    return lines + (lineOpen ? 1 : 0);
}

SplitResult splitFile(const std::string& fileName, CombinationFormat format, std::uint64_t maxPerPart,
                      std::optional<std::uint64_t> combinations) {
    const std::uint64_t linesPerCombination = format == CombinationFormat::Korval ? kKorvalLines : 1;
    SplitResult result;
    if (combinations) {
        result.combinations = *combinations;
    } else {
        const std::uint64_t lines = countLines(fileName);
        result.combinations = (lines + linesPerCombination - 1) / linesPerCombination;
    }
    if (result.combinations == 0)
        throw runtime::Failure("El archivo " + runtime::messages::quoted(fileName) +
                               " no tiene ninguna combinación que dividir. No se ha escrito ninguna parte.");
    const std::uint64_t parts = (result.combinations + maxPerPart - 1) / maxPerPart;
    const int digits = partDigits(parts);
    const std::uint64_t linesPerPart =
        maxPerPart > kAll / linesPerCombination ? kAll : maxPerPart * linesPerCombination;

    runtime::InputFile input(fileName);
    std::unique_ptr<runtime::OutputFile> output;
    std::uint64_t wanted = 0;  // line ends still to copy into the part being written
    bool grown = false;        // bytes came after the last part planned
    try {
        for (;;) {
            const std::string_view block = input.peek(kAhead);
            if (block.empty()) break;
            if (!output) {
                if (result.parts.size() == parts) {
                    grown = true;
                    break;
                }
                output = std::make_unique<runtime::OutputFile>(
                    partName(fileName, result.parts.size() + 1, digits));
                // The last part too: what the count did not see is not hidden in it.
                wanted = linesPerPart;
            }
            const Scan scan = scanLineEnds(block.data(), block.size(), wanted, block.size() < kAhead);
            output->write(block.substr(0, scan.used));
            input.consume(scan.used);
            wanted -= scan.found;
            if (wanted == 0) {
                output->commit();
                result.parts.push_back(output->fileName());
                output.reset();
            }
        }
        if (output) {
            output->commit();
            result.parts.push_back(output->fileName());
            output.reset();
        }
    } catch (const runtime::Failure& failure) {
        if (output) output->abandon();
        if (result.parts.empty()) throw;
        throw runtime::Failure(failure.what() + writtenSoFar(result.parts));
    }
    if (grown) {
        throw runtime::Failure("El archivo " + runtime::messages::quoted(fileName) +
                               " ha crecido mientras se dividía: vuelva a dividirlo." +
                               writtenSoFar(result.parts));
    }
    if (result.parts.size() != parts) {
        throw runtime::Failure("El archivo " + runtime::messages::quoted(fileName) +
                               " ha cambiado mientras se dividía: vuelva a dividirlo." +
                               writtenSoFar(result.parts));
    }
    return result;
}

}  // namespace vexaro::engine
