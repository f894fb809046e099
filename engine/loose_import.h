// Loose text into LEGAL: lines that write six numbers with separators between them, as players
// type them ("3-11-19-27-38-45", "3 11 19 27 38 45 semana 12"), become exact LEGAL lines. A line
// that is not six different numbers from 1 to 49 is refused with the reason, never guessed at;
// a «múltiple» (5, or 7 to 11 numbers) stands for all its combinations of six when asked to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexaro::engine {

// One line read as loose text.
struct LooseLine {
    enum class Kind { Blank, Numbers, Refused };
    Kind kind = Kind::Blank;
    std::vector<std::uint8_t> numbers;  // as written, in order
    bool separated = false;             // a separator stood between two numbers
    std::string reason;                 // Refused: why the line reads as no numbers
};

// Spaces, tabs and , ; - / . separate numbers of one or two digits; what follows the last number
// after anything else (words) is left aside. A line of exactly 12 digits is six numbers too.
LooseLine readLooseLine(std::string_view line);
// The same into a record kept from line to line, so that its memory is reused.
void readLooseLine(std::string_view line, LooseLine& read);

// The combinations of six a múltiple of `count` numbers stands for: 5 -> 44, 7 -> 7, 8 -> 28,
// 9 -> 84, 10 -> 210, 11 -> 462; 0 for any other count.
std::uint64_t combinationsOfMultiple(std::size_t count);

// Why the numbers of a line are not one combination of six different numbers from 1 to 49 (or,
// with expand, a múltiple of 5 or 7 to 11 of them); empty when they are. A múltiple without expand
// is refused as one, whatever its numbers: "la línea tiene 8 números: es un múltiple, que equivale
// a 28 combinaciones".
std::string refusalOf(const std::vector<std::uint8_t>& numbers, bool expand);

// The LEGAL lines, CR LF ended, that numbers stand for: itself for six, every combination of six
// in ascending order for a múltiple. The numbers must have passed refusalOf.
std::string legalLinesOf(const std::vector<std::uint8_t>& numbers);

// True when the file's first line that holds more than blanks writes six numbers with
// separators: the window then offers the import. Never throws; false when the file cannot be read.
bool looksLikeLooseText(const std::string& fileName);

// jugadas.txt -> jugadas.txt.ASC, the conversions' name.
std::string importedName(const std::string& fileName);

struct ImportOptions {
    bool force = false;   // write the good lines even when some are refused
    bool expand = false;  // a múltiple stands for all its combinations
};

struct RefusedLine {
    std::uint64_t line = 0;
    std::string text;  // as a list shows it
    std::string reason;
    // A múltiple refused because it was not asked to stand for its combinations: how many numbers
    // it has (0 for any other refusal), so that whoever shows the reason can say how to take it.
    std::size_t multipleNumbers = 0;
};

struct ImportResult {
    std::string outputName;
    bool written = false;                   // nothing is written when a line is refused without force
    std::uint64_t linesTaken = 0;           // lines that gave combinations
    std::uint64_t combinations = 0;         // LEGAL lines written (or that would have been)
    std::uint64_t refused = 0;              // every refused line
    std::uint64_t multiples = 0;            // refused lines that would be taken whole as múltiples
    std::vector<RefusedLine> firstRefused;  // the first kRefusedKept of them
};
inline constexpr std::size_t kRefusedKept = 100;

// Reads fileName and writes its combinations as LEGAL to importedName(fileName), by temporary file
// and rename. Throws runtime::Failure when the file cannot be read, holds no line with numbers, or
// the output cannot be written.
ImportResult importLooseText(const std::string& fileName, const ImportOptions& options);

}  // namespace vexaro::engine
