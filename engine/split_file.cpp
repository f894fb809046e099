#include "engine/split_file.h"

#include <limits>

#include "engine/format/first_line.h"
#include "engine/format/recognition.h"
#include "engine/line_end_scan.h"
#include "runtime/failure.h"
#include "runtime/input_file.h"
#include "runtime/messages.h"
#include "runtime/output_file.h"
#include "runtime/output_group.h"
#include "runtime/path_parts.h"

namespace vexaro::engine {

namespace {

constexpr std::uint64_t kAll = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kKorvalLines = 6;
constexpr int kLeastDigits = 2;

std::string writtenSoFar(const std::vector<std::string>& parts) {
    if (parts.empty()) return " No se ha escrito ninguna parte.";
    std::string text = parts.size() == 1 ? " Se ha escrito la parte " : " Se han escrito las partes ";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == parts.size() ? " y " : ", ") + runtime::messages::quoted(parts[i]);
    }
    return text + ".";
}

[[noreturn]] void failNamingParts(const runtime::Failure& failure, const std::vector<std::string>& parts) {
    if (parts.empty()) throw failure;
    throw runtime::Failure(failure.what() + writtenSoFar(parts));
}

runtime::Failure noCombinations(const std::string& fileName) {
    return runtime::Failure("El archivo " + runtime::messages::quoted(fileName) +
                            " no tiene ninguna combinación que dividir. No se ha escrito ninguna parte.");
}

// Copies what is left of input into parts of linesPerPart lines, the last one what remains:
// startPart(n) gives the output of part n (from 1), and endPart() takes it back once whole.
// Returns the lines copied.
template <typename StartPart, typename EndPart>
std::uint64_t cutIntoParts(runtime::InputFile& input, std::uint64_t linesPerPart, StartPart startPart,
                           EndPart endPart) {
    runtime::OutputFile* output = nullptr;
    std::uint64_t parts = 0;
    std::uint64_t wanted = 0;  // line ends still to copy into the part being written
    std::uint64_t lines = 0;
    bool lineOpen = false;  // bytes after the last line end
    for (;;) {
        const std::string_view block = input.peek(kLineEndAhead);
        if (block.empty()) break;
        if (output == nullptr) {
            output = &startPart(++parts);
            wanted = linesPerPart;
        }
        const LineEndScan scan =
            scanLineEnds(block.data(), block.size(), wanted, block.size() < kLineEndAhead);
        output->write(block.substr(0, scan.used));
        input.consume(scan.used);
        lines += scan.found;
        // A CR done with always ended a line: one left for the next block is not done with yet.
        if (scan.used > 0) lineOpen = block[scan.used - 1] != '\n' && block[scan.used - 1] != '\r';
        wanted -= scan.found;
        if (wanted == 0) {
            endPart();
            output = nullptr;
        }
    }
    if (output != nullptr) endPart();
    return lines + (lineOpen ? 1 : 0);
}

struct Plan {
    std::uint64_t linesPerCombination;
    std::uint64_t linesPerPart;

    Plan(CombinationFormat format, std::uint64_t max)
        : linesPerCombination(format == CombinationFormat::Korval ? kKorvalLines : 1),
          linesPerPart(max > kAll / linesPerCombination ? kAll : max * linesPerCombination) {}

    std::uint64_t combinations(std::uint64_t lines) const {
        return lines / linesPerCombination + (lines % linesPerCombination != 0 ? 1 : 0);
    }
};

}  // namespace

int partDigits(std::uint64_t parts) {
    int digits = 1;
    for (std::uint64_t limit = 10; parts >= limit && digits < 20; limit *= 10) ++digits;
    return digits < kLeastDigits ? kLeastDigits : digits;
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

SplitResult splitFile(const std::string& fileName, std::uint64_t maxPerPart, bool refuseFaults) {
    runtime::InputFile input(fileName);
    std::optional<check::SourceCheck> check;
    CombinationFormat format = CombinationFormat::Legal;
    if (refuseFaults) {
        const check::FileHeading heading = check::headingOf(input);
        format = heading.format;
        check.emplace(heading);
    } else {
        if (input.peek().empty()) throw noCombinations(fileName);
        format = formatOfFirstLine(peekFirstLine(input));
    }
    const Plan plan(format, maxPerPart);
    if (check) input.setTap(&*check);
    // The file read once, whatever the number of parts: each written to a temporary file and put in
    // place only once the whole file has been read, has not changed meanwhile and has passed.
    runtime::OutputGroup parts(fileName, input.folder());
    // Named for now as if there were few parts: how many digits they take is known at the end.
    const std::uint64_t lines = cutIntoParts(
        input, plan.linesPerPart,
        [&](std::uint64_t part) -> runtime::OutputFile& {
            return parts.start(partName(fileName, part, kLeastDigits));
        },
        [&] { parts.finish(); });
    input.requireUnchanged();
    SplitResult result;
    if (check) {
        check::SourceVerdict verdict = check->finish();
        if (verdict.faulty()) {
            result.refusal = std::move(verdict);
            return result;
        }
    }
    result.combinations = plan.combinations(lines);
    if (result.combinations == 0) throw noCombinations(fileName);
    const int digits = partDigits(parts.size());
    try {
        parts.place([&](std::size_t part) { return partName(fileName, part + 1, digits); },
                    [&](const std::string& placed) { result.parts.push_back(placed); });
    } catch (const runtime::Failure& failure) {
        failNamingParts(failure, result.parts);
    }
    return result;
}

}  // namespace vexaro::engine
