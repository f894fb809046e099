/*
 * Checks the division of a combination file into numbered parts of a given maximum size. The parts
 * are cut between lines and copied byte for byte, so joining them in order gives the source again,
 * whatever its line ends. Small tables fix the names and digits of the parts, and random files,
 * some larger than the read buffer, check the cuts at scale. The last tests cover an old part of
 * the same name, an empty source and a source that grew after it was counted.
 */
#include "engine/split_file.h"

#include <gtest/gtest.h>

#include <random>

#include "runtime/failure.h"
#include "tests/support/files.h"

namespace vexaro::engine {
namespace {

using testing::fileExists;
using testing::listFolder;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

std::string legalLines(int first, int count, const std::string& end = "\r\n") {
    std::string bytes;
    for (int i = first; i < first + count; ++i) {
        const int last = 6 + i;
        bytes += "01020304" + std::string(1, static_cast<char>('0' + (5 + i / 40) / 10)) +
                 static_cast<char>('0' + (5 + i / 40) % 10) + static_cast<char>('0' + last / 10) +
                 static_cast<char>('0' + last % 10) + end;
    }
    return bytes;
}

// The width follows the number of parts, so names of one split sort in order: 99 parts need two
// digits, 100 need three. Two is the minimum even for one part.
TEST(SplitFile, PartNumbersHaveTheDigitsTheCountNeedsAndAtLeastTwo) {
    const struct {
        std::uint64_t parts;
        int digits;
    } cases[] = {{1, 2}, {9, 2}, {10, 2}, {99, 2}, {100, 3}, {999, 3}, {1000, 4}, {1'747'977, 7}};
    for (const auto& c : cases) EXPECT_EQ(partDigits(c.parts), c.digits) << c.parts;
}

// The number goes before the last dot of the file name. A dot in a folder name does not count, and
// neither does one that starts the name, so ".LOT" has no extension and gets the number at its
// end.
TEST(SplitFile, PartsAreNamedBeforeTheExtensionBesideTheFile) {
    const struct {
        const char* file;
        std::uint64_t part;
        int digits;
        const char* name;
    } cases[] = {
        {"APUESTA.LOT", 3, 2, "APUESTA.parte03.LOT"},
        {"APUESTA.ASC", 12, 3, "APUESTA.parte012.ASC"},
        {"Año nuevo.LOT", 1, 2, "Año nuevo.parte01.LOT"},
        {"sorteos/A.B.ASC", 1, 2, "sorteos/A.B.parte01.ASC"},
        {"APUESTA", 2, 2, "APUESTA.parte02"},
        {"sorteos.2026/APUESTA", 1, 2, "sorteos.2026/APUESTA.parte01"},
        {".LOT", 1, 2, ".LOT.parte01"},
    };
    for (const auto& c : cases) EXPECT_EQ(partName(c.file, c.part, c.digits), c.name) << c.file;
}

TEST(SplitFile, SeventeenLinesByEightGiveEightEightAndOne) {
    TemporaryFolder folder;
    const std::string bytes = legalLines(0, 17);
    writeFile("A.ASC", bytes);
    const SplitResult result = splitFile("A.ASC", CombinationFormat::Legal, 8);
    EXPECT_EQ(result.combinations, 17u);
    EXPECT_EQ(result.parts, (std::vector<std::string>{"A.parte01.ASC", "A.parte02.ASC", "A.parte03.ASC"}));
    EXPECT_EQ(readFile("A.parte01.ASC"), legalLines(0, 8));
    EXPECT_EQ(readFile("A.parte02.ASC"), legalLines(8, 8));
    EXPECT_EQ(readFile("A.parte03.ASC"), legalLines(16, 1));
    EXPECT_EQ(readFile("A.ASC"), bytes);
    // The whole listing shows that no temporary file stays behind.
    EXPECT_EQ(listFolder(), "A.ASC\nA.parte01.ASC\nA.parte02.ASC\nA.parte03.ASC\n");
}

// The maximum counts combinations, not lines: 2 means twelve KORVAL lines in the first part. The
// one-digit numbers of the second combination come out without padding, as lines are copied and
// not rewritten.
TEST(SplitFile, KorvalPartsTakeSixLinesForEachCombination) {
    TemporaryFolder folder;
    const std::string one = "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n";
    const std::string two = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n";  // one digit a number: the layout stays
    const std::string three = "44\r\n45\r\n46\r\n47\r\n48\r\n49\r\n";
    writeFile("K.LOT", one + two + three);
    const SplitResult result = splitFile("K.LOT", CombinationFormat::Korval, 2);
    EXPECT_EQ(result.combinations, 3u);
    EXPECT_EQ(result.parts, (std::vector<std::string>{"K.parte01.LOT", "K.parte02.LOT"}));
    EXPECT_EQ(readFile("K.parte01.LOT"), one + two);
    EXPECT_EQ(readFile("K.parte02.LOT"), three);
}

// Each case lists the parts it expects, and the source is those parts joined. An empty line counts
// towards the two of a part, a byte-order mark stays in the first part without counting as a line,
// and a last line without an end still counts.
TEST(SplitFile, EveryPartKeepsTheLineEndsOfTheFile) {
    TemporaryFolder folder;
    const struct {
        const char* what;
        std::vector<std::string> parts;  // of two lines each
    } cases[] = {
        {"LF alone", {"010203040506\n010203040507\n", "010203040508\n"}},
        {"CR alone", {"010203040506\r010203040507\r", "010203040508\r"}},
        {"mixed", {"010203040506\r010203040507\n", "010203040508\r\n010203040509\r", "010203040510"}},
        {"no final line end", {"010203040506\r\n010203040507\r\n", "010203040508"}},
        {"a byte-order mark",
         {"\xEF\xBB\xBF"
          "010203040506\r\n010203040507\r\n",
          "010203040508\r\n"}},
        {"an empty line", {"010203040506\r\n\r\n", "010203040508\r\n"}},
    };
    for (const auto& c : cases) {
        std::string bytes;
        for (const std::string& part : c.parts) bytes += part;
        writeFile("M.ASC", bytes);
        const SplitResult result = splitFile("M.ASC", CombinationFormat::Legal, 2);
        // A different number of parts must stop the test before the loop indexes both lists.
        ASSERT_EQ(result.parts.size(), c.parts.size()) << c.what;
        for (std::size_t i = 0; i < c.parts.size(); ++i)
            EXPECT_EQ(readFile(result.parts[i]), c.parts[i]) << c.what;
        // Removes the parts before the next case, where a leftover of the same name could hide one
        // that was not written.
        for (const std::string& part : result.parts) std::remove(part.c_str());
    }
}

TEST(SplitFile, ThePartsJoinedAreTheFile) {
    TemporaryFolder folder;
    std::mt19937_64 random(25);
    const char* const ends[] = {"\r\n", "\n", "\r"};
    for (int round = 0; round < 6; ++round) {
        // Some files cross the 1 MiB read buffer several times, with every kind of line end at its edge.
        const int lines =
            round < 3 ? static_cast<int>(random() % 60) + 1 : 150'000 + static_cast<int>(random() % 1000);
        std::string bytes;
        for (int i = 0; i < lines; ++i) {
            // Even rounds use CR LF throughout, odd rounds pick an end for each line. Lines start
            // with a digit, so a CR is never joined to an LF of the next line.
            bytes += legalLines(i % 1500, 1, round % 2 == 0 ? "\r\n" : ends[random() % 3]);
        }
        // Cutting one byte turns a final CR LF into CR, or takes a single-byte end away. The
        // number of lines is the same in both cases.
        if (random() % 2 == 0) bytes.resize(bytes.size() - 1);  // a last line end cut short
        writeFile("P.ASC", bytes);
        const std::uint64_t max = 1 + random() % static_cast<std::uint64_t>(lines);
        const SplitResult result = splitFile("P.ASC", CombinationFormat::Legal, max);
        EXPECT_EQ(countLines("P.ASC"), static_cast<std::uint64_t>(lines));
        // Division rounded up: 17 lines by 8 would give (17 + 7) / 8 = 3 parts.
        EXPECT_EQ(result.parts.size(), (static_cast<std::uint64_t>(lines) + max - 1) / max) << round;
        std::string joined;
        for (std::size_t i = 0; i < result.parts.size(); ++i) {
            const std::string part = readFile(result.parts[i]);
            if (i + 1 < result.parts.size()) {
                // Parts before the last must be full; the last takes what remains.
                EXPECT_EQ(countLines(result.parts[i]), max) << round << " part " << i;
            }
            joined += part;
            std::remove(result.parts[i].c_str());
        }
        // Compared as a plain truth value, so a mismatch prints the round and sizes instead of two
        // files of some 2 MB.
        EXPECT_TRUE(joined == bytes) << "round " << round << ", " << lines << " lines by " << max;
    }
}

TEST(SplitFile, APartOfThatNameIsReplacedWhole) {
    TemporaryFolder folder;
    // The old part is longer than the new one, 5000 bytes against 3 * 14 = 42, so bytes left over
    // from it would show.
    writeFile("A.parte01.ASC", std::string(5000, '9'));
    writeFile("A.ASC", legalLines(0, 3));
    splitFile("A.ASC", CombinationFormat::Legal, 8);
    EXPECT_EQ(readFile("A.parte01.ASC"), legalLines(0, 3));
}

// No lines would mean no parts; this must end in a Failure that names the file, not in an empty
// result.
TEST(SplitFile, AFileWithoutCombinationsWritesNothing) {
    TemporaryFolder folder;
    writeFile("VACIO.ASC", "");
    try {
        splitFile("VACIO.ASC", CombinationFormat::Legal, 8);
        FAIL() << "an empty file was split";
    } catch (const runtime::Failure& failure) {
        EXPECT_STREQ(failure.what(),
                     "El archivo «VACIO.ASC» no tiene ninguna combinación que dividir. No se ha escrito "
                     "ninguna parte.");
    }
    EXPECT_EQ(listFolder(), "VACIO.ASC\n");
}

TEST(SplitFile, AFileThatGrewSinceItWasCountedIsNotTakenForWhole) {
    TemporaryFolder folder;
    writeFile("A.ASC", legalLines(0, 5));
    // Counted as 3 combinations (a check some time ago), now 5: the three parts planned cannot hold it.
    try {
        // The fourth argument is the count made earlier. With one combination a part it plans
        // three parts, which are written before the extra lines are noticed; the message therefore
        // names them.
        splitFile("A.ASC", CombinationFormat::Legal, 1, 3);
        FAIL() << "the grown file was split";
    } catch (const runtime::Failure& failure) {
        EXPECT_STREQ(
            failure.what(),
            "El archivo «A.ASC» ha crecido mientras se dividía: vuelva a dividirlo. Se han escrito las "
            "partes «A.parte01.ASC», «A.parte02.ASC» y «A.parte03.ASC».");
    }
    // The third part keeps its one line: the lines beyond the plan are not added to it.
    EXPECT_EQ(readFile("A.parte03.ASC"), legalLines(2, 1));
}

}  // namespace
}  // namespace vexaro::engine
