#include "engine/split_file.h"

#include <limits>
#include <memory>

#include "engine/format/first_line.h"
#include "engine/format/recognition.h"
#include "engine/line_end_scan.h"
#include "runtime/failure.h"
#include "runtime/input_file.h"
#include "runtime/messages.h"
#include "runtime/output_file.h"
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

std::uint64_t linesIn(runtime::InputFile& input) {
    std::uint64_t lines = 0;
    bool lineOpen = false;
    for (;;) {
        const std::string_view block = input.peek(kLineEndAhead);
        if (block.empty()) break;
        const LineEndScan scan = scanLineEnds(block.data(), block.size(), kAll, block.size() < kLineEndAhead);
        lines += scan.found;
        if (scan.used > 0) lineOpen = block[scan.used - 1] != '\n' && block[scan.used - 1] != '\r';
        input.consume(scan.used);
    }
    return lines + (lineOpen ? 1 : 0);
}

struct Plan {
    std::uint64_t linesPerCombination;
    std::uint64_t linesPerPart;
    std::uint64_t maxPerPart;

    Plan(CombinationFormat format, std::uint64_t max)
        : linesPerCombination(format == CombinationFormat::Korval ? kKorvalLines : 1),
          linesPerPart(max > kAll / linesPerCombination ? kAll : max * linesPerCombination),
          maxPerPart(max) {}

    std::uint64_t combinations(std::uint64_t lines) const {
        return lines / linesPerCombination + (lines % linesPerCombination != 0 ? 1 : 0);
    }
    std::uint64_t parts(std::uint64_t combinations) const {
        return combinations / maxPerPart + (combinations % maxPerPart != 0 ? 1 : 0);
    }
};

// The file read once: every part held in its temporary file until the whole file has passed.
SplitResult splitHoldingParts(runtime::InputFile& input, const Plan& plan, check::SourceCheck* check) {
    const std::string& fileName = input.fileName();
    std::vector<std::unique_ptr<runtime::OutputFile>> held;
    // Named for now as if there were few parts: how many digits they take is known at the end.
    const std::uint64_t lines = cutIntoParts(
        input, plan.linesPerPart,
        [&](std::uint64_t part) -> runtime::OutputFile& {
            held.push_back(std::make_unique<runtime::OutputFile>(partName(fileName, part, kLeastDigits),
                                                                 input.folder()));
            return *held.back();
        },
        [&] { held.back()->finishWriting(); });
    input.requireUnchanged();
    SplitResult result;
    if (check != nullptr) {
        check::SourceVerdict verdict = check->finish();
        if (verdict.faulty()) {
            result.refusal = std::move(verdict);
            return result;
        }
    }
    result.combinations = plan.combinations(lines);
    if (result.combinations == 0) throw noCombinations(fileName);
    const int digits = partDigits(held.size());
    if (digits != kLeastDigits) {
        for (std::size_t i = 0; i < held.size(); ++i) held[i]->retarget(partName(fileName, i + 1, digits));
    }
    // Every part on the disk before any is put in place; the folder synced once, after the last.
    // Meanwhile the system has been writing them out since each was flushed.
    for (const auto& part : held) part->sync();
    try {
        for (const auto& part : held) {
            part->commit(false);
            result.parts.push_back(part->fileName());
        }
    } catch (const runtime::Failure& failure) {
        held.back()->syncFolder();
        failNamingParts(failure, result.parts);
    }
    held.back()->syncFolder();
    return result;
}

// More parts than may be held: the file is checked (or counted) on a first read, and its parts put
// in place one by one on a second.
SplitResult splitPlacingEachPart(runtime::InputFile& input, const Plan& plan, bool refuseFaults) {
    const std::string fileName = input.fileName();
    SplitResult result;
    std::uint64_t combinations = 0;
    if (refuseFaults) {
        check::SourceVerdict verdict = check::judgeSource(input);
        input.requireUnchanged();
        if (verdict.faulty()) {
            result.refusal = std::move(verdict);
            return result;
        }
        combinations = verdict.summary.combinations.read;
    } else {
        combinations = plan.combinations(linesIn(input));
        input.requireUnchanged();
    }
    if (combinations == 0) throw noCombinations(fileName);
    const std::uint64_t parts = plan.parts(combinations);
    const int digits = partDigits(parts);
    runtime::InputFile again(fileName);
    std::unique_ptr<runtime::OutputFile> output;
    try {
        cutIntoParts(
            again, plan.linesPerPart,
            [&](std::uint64_t part) -> runtime::OutputFile& {
                // The last part too: what the first read did not see is not hidden in it.
                if (part > parts) {
                    throw runtime::Failure("El archivo " + runtime::messages::quoted(fileName) +
                                           " ha crecido mientras se dividía: vuelva a dividirlo.");
                }
                output =
                    std::make_unique<runtime::OutputFile>(partName(fileName, part, digits), again.folder());
                return *output;
            },
            [&] {
                output->commit();
                result.parts.push_back(output->fileName());
                output.reset();
            });
        again.requireUnchanged();
        if (result.parts.size() != parts) {
            throw runtime::Failure("El archivo " + runtime::messages::quoted(fileName) +
                                   " ha cambiado mientras se dividía: vuelva a dividirlo.");
        }
    } catch (const runtime::Failure& failure) {
        if (output) output->abandon();
        failNamingParts(failure, result.parts);
    }
    result.combinations = combinations;
    return result;
}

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

std::uint64_t countLines(const std::string& fileName) {
    runtime::InputFile input(fileName);
    return linesIn(input);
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
    // Every line holds a byte at least.
    if (plan.parts(plan.combinations(input.openedSize())) > kMostPartsHeld)
        return splitPlacingEachPart(input, plan, refuseFaults);
    if (check) input.setTap(&*check);
    return splitHoldingParts(input, plan, check ? &*check : nullptr);
}

}  // namespace vexaro::engine
