/*
 * Tests the way from lines typed by hand to a LEGAL file, whose lines are twelve digits and CR LF,
 * 14 bytes in all. The pieces come first: reading the numbers of a line, giving the reason for a
 * refusal, and spelling out the combinations a múltiple stands for. Then whole files are imported
 * and both the result and the folder are compared, so that a file written by mistake shows up too.
 * The last test covers the quick look that decides whether a window offers the import.
 */
#include "engine/loose_import.h"

#include <gtest/gtest.h>

#include "runtime/failure.h"
#include "tests/support/files.h"

namespace vexaro::engine {
namespace {

using testing::fileExists;
using testing::listFolder;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

TEST(LooseLines, ReadAsNumbersWithSeparators) {
    // Text after the numbers ends the reading, its own digits included: the 12 of "semana 12" is
    // not a seventh number. A run of digits without separators is cut into pairs and leaves
    // separated false, as does a lone number.
    const struct {
        const char* line;
        LooseLine::Kind kind;
        std::vector<std::uint8_t> numbers;
        bool separated;
    } cases[] = {
        {"3-11-19-27-38-45", LooseLine::Kind::Numbers, {3, 11, 19, 27, 38, 45}, true},
        {"  3 11\t19, 27; 38/45 ", LooseLine::Kind::Numbers, {3, 11, 19, 27, 38, 45}, true},
        {"3.11.19.27.38.45 semana 12", LooseLine::Kind::Numbers, {3, 11, 19, 27, 38, 45}, true},
        {"03 , 11 ,19", LooseLine::Kind::Numbers, {3, 11, 19}, true},
        {"031119273845", LooseLine::Kind::Numbers, {3, 11, 19, 27, 38, 45}, false},
        {"", LooseLine::Kind::Blank, {}, false},
        {" \t ", LooseLine::Kind::Blank, {}, false},
        {"5", LooseLine::Kind::Numbers, {5}, false},
    };
    for (const auto& c : cases) {
        const LooseLine read = readLooseLine(c.line);
        EXPECT_EQ(read.kind, c.kind) << c.line;
        EXPECT_EQ(read.numbers, c.numbers) << c.line;
        EXPECT_EQ(read.separated, c.separated) << c.line;
    }
    // Text is tolerated after the numbers but not before them. Three digits in a row are refused
    // as a whole, not cut into 19 and 0.
    EXPECT_EQ(readLooseLine("Jugada 3 11 19 27 38 45").reason, "la línea no empieza por un número");
    EXPECT_EQ(readLooseLine("3 11 190 27 38 45").reason, "«190» no es un número de una o dos cifras");
}

TEST(LooseLines, RefusalsSayWhy) {
    // An empty reason means the line is accepted. How many numbers there are is judged along with
    // expand: five or eight are refused as a múltiple without it, and pass on to the range and
    // repetition checks with it. Numbers are quoted with two digits, so 0 reads as 00.
    const struct {
        std::vector<std::uint8_t> numbers;
        bool expand;
        const char* reason;
    } cases[] = {
        {{3, 11, 19, 27, 38, 45}, false, ""},
        {{3, 11, 19, 27, 38},
         false,
         "la línea tiene 5 números: es un múltiple, que equivale a 44 combinaciones"},
        {{3, 11, 19, 27, 38}, true, ""},
        {{1, 2, 3, 4}, true, "la línea tiene 4 números en lugar de 6"},
        {{1}, false, "la línea tiene 1 número en lugar de 6"},
        {{1, 2, 3, 4, 5, 6, 7, 8},
         false,
         "la línea tiene 8 números: es un múltiple, que equivale a 28 combinaciones"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         true,
         "la línea tiene 12 números: ni una combinación de 6 ni un múltiple de 5 o de 7 a 11"},
        {{3, 11, 19, 27, 38, 50}, false, "el número 50 está fuera de 1 a 49"},
        {{0, 11, 19, 27, 38, 45}, false, "el número 00 está fuera de 1 a 49"},
        {{3, 11, 19, 27, 38, 3}, false, "el número 03 está repetido en su combinación"},
        {{1, 2, 3, 4, 5, 6, 7, 7}, true, "el número 07 está repetido en su combinación"},
    };
    for (const auto& c : cases) EXPECT_EQ(refusalOf(c.numbers, c.expand), c.reason);
}

TEST(LooseLines, MultiplesStandForEveryCombinationInAscendingOrder) {
    // From 7 numbers up the count is the ways of choosing six of them: 8 give 28, 11 give 462.
    // Five numbers lack one, and any of the other 44 up to 49 completes them. Zero marks a size
    // that is no múltiple, six among them.
    const struct {
        std::size_t count;
        std::uint64_t combinations;
    } sizes[] = {{5, 44}, {7, 7}, {8, 28}, {9, 84}, {10, 210}, {11, 462}, {4, 0}, {6, 0}, {12, 0}};
    for (const auto& s : sizes) {
        EXPECT_EQ(combinationsOfMultiple(s.count), s.combinations) << s.count;
        if (s.combinations == 0) continue;
        // Numbers written out of order, from the top: the lines come out sorted all the same.
        std::vector<std::uint8_t> numbers;
        // Steps of 4 down from 49 keep the numbers distinct and in range: the eleventh is 49 - 40
        // = 9.
        for (std::size_t k = 0; k < s.count; ++k) numbers.push_back(static_cast<std::uint8_t>(49 - 4 * k));
        const std::string lines = legalLinesOf(numbers);
        ASSERT_EQ(lines.size(), s.combinations * 14) << s.count;
        std::string previous;
        for (std::size_t at = 0; at < lines.size(); at += 14) {
            const std::string line = lines.substr(at, 12);
            EXPECT_EQ(lines.substr(at + 12, 2), "\r\n");
            // Comparing text is enough because numbers are padded to two digits. The empty
            // previous of the first turn is less than any line.
            EXPECT_LT(previous, line) << s.count;  // ascending, none twice
            // Compares neighbouring pairs of digits; being strict, it also rules out a number
            // twice in the same line.
            for (std::size_t k = 1; k < 6; ++k) EXPECT_LT(line.substr(2 * k - 2, 2), line.substr(2 * k, 2));
            previous = line;
        }
    }
    EXPECT_EQ(
        legalLinesOf({7, 1, 2, 3, 4, 5, 6}),
        "010203040506\r\n010203040507\r\n010203040607\r\n010203050607\r\n010204050607\r\n010304050607\r\n"
        "020304050607\r\n");
    // The added number is sorted into its place: 01 and 02 come first, and the last line adds 48,
    // since 49 is already among the five.
    const std::string five = legalLinesOf({10, 20, 30, 40, 49});
    EXPECT_EQ(five.substr(0, 28), "011020304049\r\n021020304049\r\n");
    EXPECT_EQ(five.substr(five.size() - 14), "102030404849\r\n");
    EXPECT_EQ(legalLinesOf({45, 3, 11, 19, 27, 38}), "450311192738\r\n");  // six: never reordered
}

// refused pairs the line number, counted from 1 with blank lines included, with the quoted text
// and its reason.
struct ImportCase {
    const char* name;
    std::string source;
    // In the cases below the first flag writes the good lines in spite of refused ones and the
    // second expands múltiples; {} leaves both off.
    ImportOptions options;
    std::string output;  // the whole LEGAL file; empty: none written
    std::vector<std::pair<std::uint64_t, std::string>> refused;
    std::uint64_t multiples = 0;  // refused múltiples that would be taken whole
};

class ImportTable : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ImportTable, WritesExactLegalOrNothing) {
    const ImportCase& c = GetParam();
    TemporaryFolder folder;
    writeFile("jugadas.txt", c.source);
    const ImportResult result = importLooseText("jugadas.txt", c.options);
    EXPECT_EQ(result.outputName, "jugadas.txt.ASC");
    if (c.output.empty()) {
        EXPECT_FALSE(result.written);
        // The listing must hold the source alone, so an empty or half-written output would fail
        // here.
        EXPECT_EQ(listFolder(), "jugadas.txt\n");
    } else {
        EXPECT_TRUE(result.written);
        EXPECT_EQ(readFile("jugadas.txt.ASC"), c.output);
    }
    std::vector<std::pair<std::uint64_t, std::string>> refused;
    for (const RefusedLine& line : result.firstRefused)
        refused.emplace_back(line.line, line.text + ": " + line.reason);
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(result.refused, c.refused.size());
    EXPECT_EQ(result.multiples, c.multiples);
}

// "Separators" mixes LF, CR LF and CR alone as line ends and has a blank line, which is skipped
// without a refusal. In "MultiplesRefusedWithoutExpand" three lines are refused as múltiples but
// only 2 are counted: the one with a 50 would be refused with expand as well.
const ImportCase kImportCases[] = {
    {"Separators",
     "3-11-19-27-38-45\n3 11 19 27 38 45 semana 12\r\n\r\n1,2,3,4,5,6\r5;6;7;8;9;10\t\n",
     {},
     "031119273845\r\n031119273845\r\n010203040506\r\n050607080910\r\n",
     {}},
    {"MarkAtTheStart",
     "\xEF\xBB\xBF"
     "1 2 3 4 5 6\n",
     {},
     "010203040506\r\n",
     {}},
    {"RefusedWithoutForce",
     "3-11-19-27-38-45\n1 2 3 4 5 50\n1 2 3 4 5 5\nhola\n1 2 3 4 5 6 7 8\n",
     {},
     "",
     {{2, "«1 2 3 4 5 50»: el número 50 está fuera de 1 a 49"},
      {3, "«1 2 3 4 5 5»: el número 05 está repetido en su combinación"},
      {4, "«hola»: la línea no empieza por un número"},
      {5, "«1 2 3 4 5 6 7 8»: la línea tiene 8 números: es un múltiple, que equivale a 28 combinaciones"}},
     1},
    {"ForceWritesTheGoodLines",
     "3-11-19-27-38-45\n1 2 3 4 5 50\n1 2 3 4 5 6\n",
     {true, false},
     "031119273845\r\n010203040506\r\n",
     {{2, "«1 2 3 4 5 50»: el número 50 está fuera de 1 a 49"}}},
    {"ExpandSeven",
     "7 6 5 4 3 2 1\n",
     {false, true},
     "010203040506\r\n010203040507\r\n010203040607\r\n010203050607\r\n010204050607\r\n010304050607\r\n"
     "020304050607\r\n",
     {}},
    {"MultiplesRefusedWithoutExpand",
     "1 2 3 4 5 6 7 8\n1 2 3 4 50 6 7\n9 10 11 12 13\n",
     {},
     "",
     {{1, "«1 2 3 4 5 6 7 8»: la línea tiene 8 números: es un múltiple, que equivale a 28 combinaciones"},
      {2, "«1 2 3 4 50 6 7»: la línea tiene 7 números: es un múltiple, que equivale a 7 combinaciones"},
      {3, "«9 10 11 12 13»: la línea tiene 5 números: es un múltiple, que equivale a 44 combinaciones"}},
     2},
    {"ExpandRefusesARepeatedNumber",
     "1 2 3 4 5 6 6\n",
     {false, true},
     "",
     {{1, "«1 2 3 4 5 6 6»: el número 06 está repetido en su combinación"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ImportTable, ::testing::ValuesIn(kImportCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LooseImport, ExpandWritesEveryCombinationOfEachMultiple) {
    TemporaryFolder folder;
    std::string source;
    std::uint64_t expected = 0;
    for (std::size_t count : {5, 6, 7, 8, 9, 10, 11}) {
        // Multiples of 4 stay in range up to the longest line, whose last number is 44.
        for (std::size_t k = 1; k <= count; ++k) source += std::to_string(k * 4) + (k < count ? "-" : "\r\n");
        // Six numbers are one combination as they stand, while combinationsOfMultiple gives 0 for
        // them.
        expected += count == 6 ? 1 : combinationsOfMultiple(count);
    }
    writeFile("jugadas.txt", source);
    const ImportResult result = importLooseText("jugadas.txt", {false, true});
    // The sum written out, 836, keeps combinationsOfMultiple from being checked only against
    // itself.
    EXPECT_EQ(expected, 44u + 1 + 7 + 28 + 84 + 210 + 462);
    EXPECT_EQ(result.combinations, expected);
    EXPECT_EQ(readFile("jugadas.txt.ASC").size(), expected * 14);
}

// Whoever shows a múltiple's refusal can say how to take it whole; no other refusal is one.
TEST(LooseImport, AMultipleRefusedSaysHowManyNumbersItHas) {
    TemporaryFolder folder;
    writeFile("jugadas.txt", "1 2 3 4 5 6 7 8\n1 2 3 4 5 50\n1 2 3 4 50 6 7\n1 2 3 4 5 6 7 8 9 10 11 12\n");
    const ImportResult result = importLooseText("jugadas.txt", {});
    std::vector<std::size_t> numbers;
    for (const RefusedLine& line : result.firstRefused) numbers.push_back(line.multipleNumbers);
    // The third line has a number out of range and still reports its 7 numbers; the fourth has 12,
    // too many for a múltiple, and reports 0.
    EXPECT_EQ(numbers, (std::vector<std::size_t>{8, 0, 7, 0}));
    const ImportResult expanded = importLooseText("jugadas.txt", {false, true});
    // With expand the line of eight is accepted, which leaves three refusals, and 0 in them says
    // that expanding is no remedy.
    ASSERT_EQ(expanded.firstRefused.size(), 3u);
    for (const RefusedLine& line : expanded.firstRefused) EXPECT_EQ(line.multipleNumbers, 0u) << line.line;
}

// Blank lines are not refusals, so a file with nothing else ends in a Failure instead of a result
// with no combinations, and leaves no output behind.
TEST(LooseImport, AFileWithoutNumbersWritesNothing) {
    for (const std::string source : {"", "\r\n \r\n"}) {
        TemporaryFolder folder;
        writeFile("jugadas.txt", source);
        EXPECT_THROW(importLooseText("jugadas.txt", {}), runtime::Failure);
        EXPECT_EQ(listFolder(), "jugadas.txt\n");
    }
}

TEST(LooseImport, TheWindowOffersItForLinesWithSeparators) {
    TemporaryFolder folder;
    // The offer needs six numbers with separators on the first line that holds characters. Eight
    // numbers are not offered, nor is a line already in the twelve-digit form, nor one that starts
    // with a word.
    const struct {
        const char* source;
        bool offered;
    } cases[] = {
        {"3-11-19-27-38-45\r\n", true}, {"\r\n\xEF\xBB\xBF", false},     {"\r\n 3 11 19 27 38 45\r\n", true},
        {"1,2,3,4,5,6,7,8\r\n", false}, {"031119273845\r\n", false},     {"5\r\n12\r\n", false},
        {"1 2 3 4\r\n", false},         {"hola 1 2 3 4 5 6\r\n", false},
    };
    for (const auto& c : cases) {
        writeFile("x.txt", c.source);
        EXPECT_EQ(looksLikeLooseText("x.txt"), c.offered) << c.source;
    }
    // A file that isn't there gives a plain no, not a Failure.
    EXPECT_FALSE(looksLikeLooseText("missing.txt"));
}

}  // namespace
}  // namespace vexaro::engine
