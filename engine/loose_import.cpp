/*
 * Turns lines of loosely typed numbers into fixed fourteen-byte LEGAL lines. A reader first splits
 * a line into numbers, judging only its form; a second step then decides whether their count,
 * range and repeats are acceptable, giving a reason text that is empty on acceptance. Accepted
 * numbers become one line, or one line per combination when a múltiple is expanded. The import
 * loop runs these steps over a whole file, keeps counting after a refusal, and commits the output
 * only at the end, so the outcome for the file is decided once every line has been seen.
 */
#include "engine/loose_import.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/check/check_texts.h"
#include "engine/check/combination_rank.h"
#include "engine/remedy_lines.h"
#include "engine/texts.h"
#include "runtime/failure.h"
#include "runtime/input_file.h"
#include "runtime/output_file.h"

namespace vexaro::engine {

namespace {

constexpr std::size_t kKept = 4096;  // characters of a line read: far more than its numbers need
constexpr std::size_t kSix = check::kNumbersPerCombination;
constexpr std::size_t kSmallestMultiple = 5;
constexpr std::size_t kLargestMultiple = 11;
constexpr std::size_t kLegalLine = 2 * kSix + 2;

// Plain comparisons accept any char value, whereas std::isdigit is undefined for the negative ones
// that accented letters can give.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSeparator(char c) {
    return remedy::isBlank(c) || c == ',' || c == ';' || c == '-' || c == '/' || c == '.';
}

// Holds for 0 to 99: a larger value would give a first character beyond '9'.
std::string twoDigits(std::uint8_t value) {
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

std::string numbersCounted(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " número" : " números");
}

// Every combination of six of the numbers, each in ascending order, in ascending order.
void expandMultiple(std::vector<std::uint8_t> numbers, std::string& lines) {
    // Sorts the by-value copy, so the caller's order stays. The index walk below needs sorted
    // numbers to give ascending lines.
    std::sort(numbers.begin(), numbers.end());
    const auto line = [&](const std::array<std::uint8_t, kSix>& six) {
        for (const std::uint8_t n : six) lines += twoDigits(n);
        lines += "\r\n";
    };
    if (numbers.size() == kSmallestMultiple) {
        // Five numbers and each of the others as the sixth: a larger sixth gives a later line.
        for (std::uint8_t extra = 1; extra <= check::kHighestNumber; ++extra) {
            if (std::find(numbers.begin(), numbers.end(), extra) != numbers.end()) continue;
            std::array<std::uint8_t, kSix> six{};
            std::copy(numbers.begin(), numbers.end(), six.begin());
            six[kSix - 1] = extra;
            std::sort(six.begin(), six.end());
            line(six);
        }
        return;
    }
    const std::size_t n = numbers.size();
    // Indexes into the sorted numbers, strictly increasing, starting at 0 1 2 3 4 5. Needs at
    // least six numbers, or n - kSix would wrap around.
    std::array<std::size_t, kSix> at{};
    for (std::size_t k = 0; k < kSix; ++k) at[k] = k;
    for (;;) {
        std::array<std::uint8_t, kSix> six{};
        for (std::size_t k = 0; k < kSix; ++k) six[k] = numbers[at[k]];
        line(six);
        // Looks from the right for an index that can still grow; the one at position k - 1 stops
        // at n - 6 + (k - 1). With n = 7 and 0 1 2 3 4 6, the last is at its limit, so the 4
        // becomes 5 and the one after it restarts at 6: 0 1 2 3 5 6.
        std::size_t k = kSix;
        while (k > 0 && at[k - 1] == n - kSix + (k - 1)) --k;
        // All six indexes are at their limits, so the line just added was the last combination.
        if (k == 0) return;
        ++at[k - 1];
        for (std::size_t j = k; j < kSix; ++j) at[j] = at[j - 1] + 1;
    }
}

}  // namespace

LooseLine readLooseLine(std::string_view line) {
    LooseLine read;
    readLooseLine(line, read);
    return read;
}

void readLooseLine(std::string_view line, LooseLine& read) {
    // Every field is reset, since the record may still hold the previous line.
    read.kind = LooseLine::Kind::Blank;
    read.numbers.clear();
    read.separated = false;
    read.reason.clear();
    const std::string_view text = remedy::withoutBlanks(line);
    if (text.empty()) return;
    // Must come before the loop below, which would refuse twelve digits in a row as one overlong
    // number. "031119273845" reads as 3, 11, 19, 27, 38, 45, and separated stays false.
    if (text.size() == 2 * kSix && std::all_of(text.begin(), text.end(), isDigit)) {
        read.kind = LooseLine::Kind::Numbers;
        for (std::size_t k = 0; k < kSix; ++k)
            read.numbers.push_back(
                static_cast<std::uint8_t>((text[2 * k] - '0') * 10 + (text[2 * k + 1] - '0')));
        return;
    }
    std::size_t p = 0;
    // Each round takes a run of digits and the separators after it; the first other character ends
    // the reading. In "3 11 19 27 38 45 semana 12" that is the "s", so the 12 is not read.
    while (p < text.size() && isDigit(text[p])) {
        const std::size_t start = p;
        while (p < text.size() && isDigit(text[p])) ++p;
        // Applies to later runs too: "3 11 19 27 38 45 2024" is refused although six numbers came
        // first. Those stay in the record, so callers must look at kind before numbers.
        if (p - start > 2) {
            read.kind = LooseLine::Kind::Refused;
            read.reason = "«" + std::string(text.substr(start, std::min<std::size_t>(p - start, 20))) +
                          "» no es un número de una o dos cifras";
            return;
        }
        std::uint8_t value = 0;
        for (std::size_t i = start; i < p; ++i)
            value = static_cast<std::uint8_t>(value * 10 + (text[i] - '0'));
        read.numbers.push_back(value);
        const std::size_t separators = p;
        while (p < text.size() && isSeparator(text[p])) ++p;
        // Set only when another number follows, so a separator trailing the last number does not
        // count.
        if (p < text.size() && isDigit(text[p]) && p > separators) read.separated = true;
    }
    if (read.numbers.empty()) {
        read.kind = LooseLine::Kind::Refused;
        read.reason = "la línea no empieza por un número";
        return;
    }
    read.kind = LooseLine::Kind::Numbers;
    return;
}

std::uint64_t combinationsOfMultiple(std::size_t count) {
    if (count == kSmallestMultiple) return check::kHighestNumber - kSmallestMultiple;
    // Six gives 0 as well: it is a plain combination, not a múltiple.
    if (count < kSix + 1 || count > kLargestMultiple) return 0;
    std::uint64_t ways = 1;
    // The division is exact at each step, because the product so far is itself a binomial
    // coefficient. For 8 numbers: 8, 28, 56, 70, 56, 28.
    for (std::size_t k = 0; k < kSix; ++k) ways = ways * (count - k) / (k + 1);
    return ways;
}

// Six different numbers of 1 to 49: the common case, without a text.
bool plainSix(const std::vector<std::uint8_t>& numbers) {
    if (numbers.size() != kSix) return false;
    std::uint64_t seen = 0;
    for (const std::uint8_t n : numbers) {
        // Bit n of seen marks number n as met. The range test comes first, which keeps the shift
        // below 64.
        if (n < 1 || n > check::kHighestNumber || (seen >> n & 1) != 0) return false;
        seen |= std::uint64_t{1} << n;
    }
    return true;
}

std::string refusalOf(const std::vector<std::uint8_t>& numbers, bool expand) {
    if (plainSix(numbers)) return {};
    const std::size_t count = numbers.size();
    const std::uint64_t multiple = combinationsOfMultiple(count);
    // The count is judged before the numbers themselves.
    if (count != kSix && !(expand && multiple > 0)) {
        const std::string counted = "la línea tiene " + numbersCounted(count);
        if (multiple > 0) {
            return counted + ": es un múltiple, que equivale a " + std::to_string(multiple) +
                   " combinaciones";
        }
        if (count > kLargestMultiple)
            return counted + ": ni una combinación de 6 ni un múltiple de 5 o de 7 a 11";
        // Only counts below 5 get this far.
        return counted + " en lugar de 6";
    }
    for (std::size_t k = 0; k < count; ++k) {
        if (numbers[k] < 1 || numbers[k] > check::kHighestNumber) {
            check::Finding finding;
            finding.kind = check::FaultKind::NumberOutOfRange;
            finding.value = numbers[k];
            return check::texts::findingText(check::FileFormat::Korval, finding);
        }
        // Searches just the numbers before position k, so the second appearance is the one
        // reported.
        if (std::find(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(k), numbers[k]) !=
            numbers.begin() + static_cast<std::ptrdiff_t>(k)) {
            return "el número " + twoDigits(numbers[k]) + " está repetido en su combinación";
        }
    }
    return {};
}

// One LEGAL line of six numbers and its CR LF, 14 bytes at out.
void writeLegalLine(const std::uint8_t* numbers, char* out) {
    for (std::size_t k = 0; k < kSix; ++k) {
        out[2 * k] = static_cast<char>('0' + numbers[k] / 10);
        out[2 * k + 1] = static_cast<char>('0' + numbers[k] % 10);
    }
    out[2 * kSix] = '\r';
    out[2 * kSix + 1] = '\n';
}

std::string legalLinesOf(const std::vector<std::uint8_t>& numbers) {
    std::string lines;
    // Six numbers keep the order they were typed in; only an expanded múltiple is sorted.
    if (numbers.size() == kSix) {
        lines.resize(kLegalLine);
        writeLegalLine(numbers.data(), lines.data());
        return lines;
    }
    expandMultiple(numbers, lines);
    return lines;
}

bool looksLikeLooseText(const std::string& fileName) {
    try {
        runtime::InputFile input(fileName);
        // Left in place, the mark would stand before the first digit and the line would read as
        // refused.
        if (input.peek(3).substr(0, 3) == remedy::kByteOrderMark) input.consume(3);
        while (!input.atEnd()) {
            const LooseLine line = readLooseLine(input.readLine(kKept).head);
            if (line.kind == LooseLine::Kind::Blank) continue;
            // The first line that is not blank settles the answer; twelve digits in a row give
            // false, as they have no separators.
            return line.kind == LooseLine::Kind::Numbers && line.separated && line.numbers.size() == kSix;
        }
    } catch (const runtime::Failure&) {
    }
    return false;
}

std::string importedName(const std::string& fileName) {
    return fileName + std::string(texts::kLegalSuffix);
}

ImportResult importLooseText(const std::string& fileName, const ImportOptions& options) {
    ImportResult result;
    result.outputName = importedName(fileName);
    runtime::InputFile input(fileName);
    std::optional<runtime::OutputFile> output;
    output.emplace(result.outputName);
    if (input.peek(3).substr(0, 3) == remedy::kByteOrderMark) input.consume(3);
    std::uint64_t number = 0;
    LooseLine read;
    while (!input.atEnd()) {
        const runtime::InputFile::Line line = input.readLine(kKept);
        // Blank lines count too, so a refused line is reported by its position in the file.
        ++number;
        readLooseLine(line.head, read);
        if (read.kind == LooseLine::Kind::Blank) continue;
        if (read.kind == LooseLine::Kind::Numbers && plainSix(read.numbers)) {
            ++result.linesTaken;
            ++result.combinations;
            // Without force, one refusal means the output will not be committed, so writing stops
            // while the counting goes on.
            if (options.force || result.refused == 0) {
                writeLegalLine(read.numbers.data(), output->reserve(kLegalLine));
                output->produced(kLegalLine);
            }
            continue;
        }
        std::string reason =
            read.kind == LooseLine::Kind::Refused ? read.reason : refusalOf(read.numbers, options.expand);
        // Six valid numbers were handled above, so an empty reason here means a múltiple to
        // expand.
        if (reason.empty()) {
            const std::string lines = legalLinesOf(read.numbers);
            ++result.linesTaken;
            // Every line has the same length: 7 numbers give 98 bytes, and 98 / 14 = 7
            // combinations.
            result.combinations += lines.size() / kLegalLine;
            if (options.force || result.refused == 0) output->write(lines);
            continue;
        }
        const bool multiple = read.kind == LooseLine::Kind::Numbers && !options.expand &&
                              combinationsOfMultiple(read.numbers.size()) > 0;
        // Asks again as if expanding were on, so a múltiple with a repeated or out-of-range number
        // is not counted.
        if (multiple && refusalOf(read.numbers, true).empty()) ++result.multiples;
        // The count covers every refusal, while the list stops at kRefusedKept entries.
        if (result.refused++ < kRefusedKept) {
            result.firstRefused.push_back(
                {number, remedy::shownText(remedy::withoutBlanks(line.head), line.length > kKept),
                 std::move(reason), multiple ? read.numbers.size() : 0});
        }
    }
    // Reached when the file is empty or all blank. A file whose lines were all refused returns
    // normally, with written false even under force.
    if (result.linesTaken == 0 && result.refused == 0)
        throw runtime::Failure(remedy::noCombinationIn(fileName));
    if (result.linesTaken > 0 && (result.refused == 0 || options.force)) {
        output->commit();
        result.written = true;
    }
    return result;
}

}  // namespace vexaro::engine
