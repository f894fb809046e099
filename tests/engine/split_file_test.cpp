/*
 * Checks how splitFile cuts a file of combinations into numbered parts beside it, and what it
 * leaves behind when it fails. The part names are tested first against written-out rows; later
 * tests use the same partDigits and partName to build the listings and messages they expect. The
 * tests on disk work by relative names in a TemporaryFolder: they write a file, split it and
 * compare the parts, or the parts joined, byte for byte. For failures, a FailingCalls is set up,
 * put in force by ScopedSystemCalls around the split, and then the message and the whole folder
 * listing are compared.
 */
#include "engine/split_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <random>

#include "engine/line_end_scan.h"
#include "runtime/failure.h"
#include "runtime/system_calls.h"
#include "runtime/temporary_names.h"
#include "tests/support/failing_calls.h"
#include "tests/support/files.h"
#ifdef _WIN32
#include "tests/support/win32_files.h"
#else
#include <filesystem>
#endif

namespace vexaro::engine {
namespace {

using testing::FailingCalls;
using testing::fileExists;
using testing::listFolder;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

// The sixth number is 6 + i and the fifth goes up by one every 40 lines: i = 0 gives 010203040506,
// i = 40 gives 010203040646. Numbers stay within 49 up to i = 43. From i = 94 the tens character
// is no longer a digit, though up to the 1499 used below it is never a CR or LF, so such lines
// suit only a split made without the check.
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

// Lines as the splitter cuts them: ended by CR LF, CR alone or LF alone, and a last line without its
// end counts too.
std::uint64_t linesOf(const std::string& bytes) {
    // The limit is the largest 64-bit value, so it does not cut the count short. An open last line
    // adds one to the ends found: "a\r\nb" gives 1 + 1 = 2, "a\r\n" gives 1 and an empty string 0.
    // The test for empty must come before back(), which is undefined on an empty string.
    const LineEndScan scan = scanLineEnds(bytes.data(), bytes.size(), ~std::uint64_t{0}, true);
    const bool lastOpen = !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r';
    return scan.found + (lastOpen ? 1 : 0);
}

// A clean LEGAL line: six different numbers of 1 to 49, in order.
std::string randomLine(std::mt19937_64& random) {
    // Bit n stands for the number n. A repeated draw sets a bit that is already set and leaves the
    // bit count as it was, so the loop goes on until six different numbers are in.
    std::uint64_t mask = 0;
    while (__builtin_popcountll(mask) < 6) mask |= std::uint64_t{1} << (1 + random() % 49);
    std::string line;
    // Walking the bits upwards puts the numbers in order without a sort. Two digits for each make
    // 12 characters, 14 bytes with the line end.
    for (int n = 1; n <= 49; ++n) {
        if ((mask >> n & 1) == 0) continue;
        line += static_cast<char>('0' + n / 10);
        line += static_cast<char>('0' + n % 10);
    }
    return line + "\r\n";
}

// The rows stand on both sides of each step: 99 parts take two digits and 100 take three. One
// width for the whole split keeps the name order of the parts equal to their number order, on
// which the listings compared below depend.
TEST(SplitFile, PartNumbersHaveTheDigitsTheCountNeedsAndAtLeastTwo) {
    const struct {
        std::uint64_t parts;
        int digits;
    } cases[] = {{1, 2}, {9, 2}, {10, 2}, {99, 2}, {100, 3}, {999, 3}, {1000, 4}, {1'747'977, 7}};
    for (const auto& c : cases) EXPECT_EQ(partDigits(c.parts), c.digits) << c.parts;
}

// The extension begins at the last dot of the file's own name. So A.B.ASC keeps its first dot, the
// dot in the folder sorteos.2026 does not count, and the dot that opens .LOT starts no extension,
// which puts the part number at the very end.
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
    const SplitResult result = splitFile("A.ASC", 8, false);
    EXPECT_EQ(result.combinations, 17u);
    EXPECT_EQ(result.parts, (std::vector<std::string>{"A.parte01.ASC", "A.parte02.ASC", "A.parte03.ASC"}));
    EXPECT_EQ(readFile("A.parte01.ASC"), legalLines(0, 8));
    EXPECT_EQ(readFile("A.parte02.ASC"), legalLines(8, 8));
    EXPECT_EQ(readFile("A.parte03.ASC"), legalLines(16, 1));
    EXPECT_EQ(readFile("A.ASC"), bytes);
    EXPECT_EQ(listFolder(), "A.ASC\nA.parte01.ASC\nA.parte02.ASC\nA.parte03.ASC\n");
}

// The limit counts combinations, not lines: two of them fill 12 lines, so the cut falls after the
// twelfth and the last six make the second part.
TEST(SplitFile, KorvalPartsTakeSixLinesForEachCombination) {
    TemporaryFolder folder;
    const std::string one = "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n";
    const std::string two = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n";  // one digit a number: the layout stays
    const std::string three = "44\r\n45\r\n46\r\n47\r\n48\r\n49\r\n";
    writeFile("K.LOT", one + two + three);
    const SplitResult result = splitFile("K.LOT", 2, false);
    EXPECT_EQ(result.combinations, 3u);
    EXPECT_EQ(result.parts, (std::vector<std::string>{"K.parte01.LOT", "K.parte02.LOT"}));
    EXPECT_EQ(readFile("K.parte01.LOT"), one + two);
    EXPECT_EQ(readFile("K.parte02.LOT"), three);
}

TEST(SplitFile, EveryPartKeepsTheLineEndsOfTheFile) {
    TemporaryFolder folder;
    // Joined, `parts` is the input; taken one by one, the expected result. An empty line counts
    // towards the two, and the byte-order mark stays with the first part without counting as a
    // line. Its literal is closed before the digits because a hex escape would swallow the hex
    // digits after it.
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
        const SplitResult result = splitFile("M.ASC", 2, false);
        ASSERT_EQ(result.parts.size(), c.parts.size()) << c.what;
        for (std::size_t i = 0; i < c.parts.size(); ++i)
            EXPECT_EQ(readFile(result.parts[i]), c.parts[i]) << c.what;
        // The cases share one folder, so a part left here could be taken for one of the next case.
        // M.ASC itself is written anew each time.
        for (const std::string& part : result.parts) std::remove(part.c_str());
    }
}

TEST(SplitFile, ThePartsJoinedAreTheFile) {
    TemporaryFolder folder;
    // The fixed seed gives the same files in every run. A draw added or removed anywhere in the
    // loop changes all the rounds after it.
    std::mt19937_64 random(25);
    const char* const ends[] = {"\r\n", "\n", "\r"};
    // Rounds 0 to 2 and 6 to 8 have 1 to 60 lines, the others at least 150,000. With CR LF that is
    // 2,100,000 bytes or more, just past two buffers of 1 MiB (2,097,152 bytes).
    for (int round = 0; round < 10; ++round) {
        // Some files cross the 1 MiB read buffer several times, with every kind of line end at its edge.
        const int lines =
            round % 6 < 3 ? static_cast<int>(random() % 60) + 1 : 150'000 + static_cast<int>(random() % 1000);
        // The last rounds split clean files with their check on the same read (or first, for many parts).
        const bool checked = round >= 6;
        std::string bytes;
        for (int i = 0; i < lines; ++i) {
            bytes += checked ? randomLine(random)
                             : legalLines(i % 1500, 1, round % 2 == 0 ? "\r\n" : ends[random() % 3]);
        }
        // The number of lines stays the same: CR LF cut short leaves a CR, which still ends the
        // line, and a line that loses its only end character counts as the open last one.
        if (!checked && random() % 2 == 0) bytes.resize(bytes.size() - 1);  // a last line end cut short
        writeFile("P.ASC", bytes);
        // In round 9 a part holds at most 100 lines, so there are at least 1500 parts. In the
        // other rounds the limit runs from 1 to the number of lines.
        const std::uint64_t max =
            round == 9 ? 1 + random() % 100 : 1 + random() % static_cast<std::uint64_t>(lines);
        const SplitResult result = splitFile("P.ASC", max, checked);
        EXPECT_FALSE(result.refusal) << round;
        EXPECT_EQ(linesOf(readFile("P.ASC")), static_cast<std::uint64_t>(lines));
        // Division rounded up: 17 lines by 8 would give (17 + 7) / 8 = 3 parts.
        EXPECT_EQ(result.parts.size(), (static_cast<std::uint64_t>(lines) + max - 1) / max) << round;
        std::string joined;
        for (std::size_t i = 0; i < result.parts.size(); ++i) {
            const std::string part = readFile(result.parts[i]);
            // Only the last part may hold fewer lines than the limit.
            if (i + 1 < result.parts.size()) {
                EXPECT_EQ(linesOf(part), max) << round << " part " << i;
            }
            joined += part;
            std::remove(result.parts[i].c_str());
        }
        // Compared as a bool, so that a mismatch does not print megabytes of lines.
        EXPECT_TRUE(joined == bytes) << "round " << round << ", " << lines << " lines by " << max;
        EXPECT_EQ(listFolder(), "P.ASC\n") << "round " << round;
    }
}

TEST(SplitFile, APartOfThatNameIsReplacedWhole) {
    TemporaryFolder folder;
    // The old part is much longer than the 42 bytes that replace it, so writing over it without
    // cutting it off would leave a tail of nines.
    writeFile("A.parte01.ASC", std::string(5000, '9'));
    writeFile("A.ASC", legalLines(0, 3));
    splitFile("A.ASC", 8, false);
    EXPECT_EQ(readFile("A.parte01.ASC"), legalLines(0, 3));
}

TEST(SplitFile, AFileWithoutCombinationsWritesNothing) {
    TemporaryFolder folder;
    writeFile("VACIO.ASC", "");
    try {
        splitFile("VACIO.ASC", 8, false);
        // FAIL returns from the test at once, so the listing below is compared only when the split
        // has thrown.
        FAIL() << "an empty file was split";
    } catch (const runtime::Failure& failure) {
        EXPECT_STREQ(failure.what(),
                     "El archivo «VACIO.ASC» no tiene ninguna combinación que dividir. No se ha escrito "
                     "ninguna parte.");
    }
    EXPECT_EQ(listFolder(), "VACIO.ASC\n");
}

// "A.parte0001.ASC", ... of a split into that many parts, the folder's listing after the file itself.
std::string partsListed(const std::string& file, int parts) {
    // The width comes from the total, not from the part at hand: with 1500 parts the first is
    // already parte0001.
    std::string names;
    for (int part = 1; part <= parts; ++part)
        names +=
            partName(file, static_cast<std::uint64_t>(part), partDigits(static_cast<std::uint64_t>(parts))) +
            "\n";
    return names;
}

// Thousands of parts, more than may stay open at once: the file is still read once, checked on that
// read, and nothing but the parts is left beside it.
TEST(SplitFile, AFileOfThousandsOfPartsIsReadOnce) {
    TemporaryFolder folder;
    std::mt19937_64 random(7);
    std::string bytes;
    for (int i = 0; i < 3000; ++i) bytes += randomLine(random);
    const std::string file = "Año nuevo.ASC";
    writeFile(file, bytes);
    FailingCalls calls;
    SplitResult result;
    {
        // The inner scope keeps `calls` in force for the split alone; `result` is declared outside
        // it to outlive it.
        runtime::ScopedSystemCalls scoped(calls);
        result = splitFile(file, 2, true);
    }
    EXPECT_FALSE(result.refusal);
    // The bytes read add up to exactly one pass over the file; a separate pass for the check would
    // double them.
    EXPECT_EQ(calls.bytesRead, bytes.size());
    EXPECT_EQ(result.combinations, 3000u);
    ASSERT_EQ(result.parts.size(), 1500u);
    EXPECT_EQ(result.parts.front(), "Año nuevo.parte0001.ASC");
    std::string joined;
    for (const std::string& part : result.parts) joined += readFile(part);
    EXPECT_TRUE(joined == bytes);
    EXPECT_EQ(listFolder(), file + "\n" + partsListed(file, 1500));
}

// "«A.parte001.ASC», «A.parte002.ASC» y «A.parte003.ASC»" for the first `count` parts of `parts`.
std::string partsNamed(const std::string& file, int count, int parts) {
    // `parts` sets only the width and `count` how many are named: 1 of 400 gives «A.parte001.ASC»
    // with no "y", since the first part is tested before the last.
    std::string text;
    const int digits = partDigits(static_cast<std::uint64_t>(parts));
    for (int part = 1; part <= count; ++part)
        text += (part == 1       ? ""
                 : part == count ? " y "
                                 : ", ") +
                std::string("«") + partName(file, static_cast<std::uint64_t>(part), digits) + "»";
    return text;
}

// A failure while many parts are written or put in place leaves no temporary file: only the parts
// already in place, which the message names.
TEST(SplitFile, AFailureAmongManyPartsLeavesOnlyThePartsPlaced) {
    TemporaryFolder folder;
    std::string bytes;
    for (int i = 0; i < 400; ++i) bytes += "010203040506\r\n";
    // Every part is one line of 14 bytes, so an allowance of 300 * 14 = 4200 bytes runs out
    // exactly when part 301 is written. That case expects no part in place although 300 were
    // written: placing starts only after all are written.
    const struct {
        const char* what;
        int writeError;
        std::size_t writeAllowance;
        std::size_t renamesAllowed;
        std::string message;
        int placed;
    } cases[] = {
        {"a write failing in the 301st of 400", ENOSPC, std::size_t{300} * 14, 0,
         "No se puede escribir el archivo «A.parte301.ASC»: no queda espacio en el disco. No se ha creado ni "
         "modificado ningún archivo.",
         0},
        {"the first rename failing", 0, 0, 0,
         "No se puede escribir el archivo «A.parte001.ASC»: error de lectura o escritura en el disco. No se "
         "ha creado ni modificado ningún archivo.",
         0},
        {"the sixth rename failing", 0, 0, 5,
         "No se puede escribir el archivo «A.parte006.ASC»: error de lectura o escritura en el disco. No se "
         "ha creado ni modificado ningún archivo. Se han escrito las partes " +
             partsNamed("A.ASC", 5, 400) + ".",
         5},
    };
    for (const auto& c : cases) {
        writeFile("A.ASC", bytes);
        FailingCalls calls;
        calls.writeError = c.writeError;
        calls.writeAllowance = c.writeAllowance;
        // The two kinds of failure exclude each other: renames fail only in the rows without a
        // write error.
        calls.renameError = c.writeError == 0 ? EIO : 0;
        calls.renamesAllowed = c.renamesAllowed;
        // Stays empty if the split does not throw, and then differs from the message every row
        // expects.
        std::string message;
        try {
            runtime::ScopedSystemCalls scoped(calls);
            splitFile("A.ASC", 1, false);
        } catch (const runtime::Failure& failure) {
            message = failure.what();
        }
        EXPECT_EQ(message, c.message) << c.what;
        std::string listed;
        for (int part = 1; part <= c.placed; ++part)
            listed += partName("A.ASC", static_cast<std::uint64_t>(part), 3) + "\n";
        EXPECT_EQ(listFolder(), "A.ASC\n" + listed) << c.what;
        // The parts placed on purpose go before the next case, which expects to start with A.ASC
        // alone.
        for (int part = 1; part <= c.placed; ++part)
            std::remove(partName("A.ASC", static_cast<std::uint64_t>(part), 3).c_str());
    }
}

// Another run clears up leftovers in the folder while the parts wait: it takes none of them, as
// their group's file is locked, and the split puts them all in place.
class ClearedUpBeforePlacing : public FailingCalls {
  public:
    // The first rename is the moment when every part is written and none is in place yet, so the
    // clearing up meets all of them waiting. Later renames go straight to the base class.
    int renameAt(int folder, const char* from, const char* to) override {
        if (renames++ == 0) {
            writeFile(leftover, "left by a killed run");
#ifdef _WIN32
            testing::moveFolderTimeOn(".");
#else
            // Moves the folder's time a full second on, so that it differs from one noted earlier
            // in the run even where file times are coarse.
            std::filesystem::last_write_time(".",
                                             std::filesystem::last_write_time(".") + std::chrono::seconds(1));
#endif
            waiting = listFolder();
            runtime::removeStaleTemporaryFilesIn("");
            afterClearing = listFolder();
        }
        return FailingCalls::renameAt(folder, from, to);
    }
    // Belongs to another target, B.ASC, and nobody holds a lock on it, unlike the parts that wait.
    // Its removal proves that the clearing up did run.
    const std::string leftover = runtime::temporaryNameFor("B.ASC", 300, 0);
    std::string waiting;
    std::string afterClearing;
};

TEST(SplitFile, PartsWaitingToBePlacedAreNotTakenForLeftovers) {
    TemporaryFolder folder;
    std::mt19937_64 random(3);
    std::string bytes;
    for (int i = 0; i < 300; ++i) bytes += randomLine(random);
    writeFile("A.ASC", bytes);
    ClearedUpBeforePlacing calls;
    SplitResult result;
    {
        runtime::ScopedSystemCalls scoped(calls);
        result = splitFile("A.ASC", 1, true);
    }
    ASSERT_EQ(result.parts.size(), 300u);
    std::string joined;
    for (const std::string& part : result.parts) joined += readFile(part);
    EXPECT_TRUE(joined == bytes);
    // The group's file and its 300 members waited beside the file, and the leftover went.
    std::string expected = calls.waiting;
    // The extra character is the line end after the name. Had the leftover never been listed, find
    // would give npos and erase would throw, failing the test.
    expected.erase(expected.find(calls.leftover), calls.leftover.size() + 1);
    // In order: A.ASC, the leftover, the 300 members and the group's file, 303 names in all.
    EXPECT_EQ(std::count(calls.waiting.begin(), calls.waiting.end(), '\n'), 1 + 1 + 300 + 1);
    EXPECT_EQ(calls.afterClearing, expected);
    EXPECT_EQ(listFolder(), "A.ASC\n" + partsListed("A.ASC", 300));
}

// Whatever refuses a file, nothing of it is left: no part, and no temporary file.
TEST(SplitFile, ARefusedFileLeavesNoPartAndNoTemporaryFile) {
    TemporaryFolder folder;
    const std::string clean = legalLines(0, 30);
    std::string faulty = clean;
    faulty.replace(14 * 20 + 10, 2, "50");  // line 21: a number out of range
    std::string faultyLong;                 // so many parts that the file is checked first
    for (int i = 0; i < 400; ++i) faultyLong += "010203040506\r\n";
    // Copied before the faulty line of 11 digits is added, so it must stay above that line.
    const std::string manyClean = faultyLong;  // 400 parts
    faultyLong += "01020304050\r\n";
    const struct {
        const char* what;
        std::string bytes;
        std::uint64_t max;
        std::function<void(int)> beforeRead;
        std::string message;  // empty: refused for its faults
        int fsyncError = 0;
        int syncFileSystemError = 0;
        bool eachSyncedAlone = false;  // the case of a system that syncs each part by itself
    } cases[] = {
        {"a fault after the first parts were written", faulty, 2, nullptr, ""},
        {"a fault in a file of many parts", faultyLong, 1, nullptr, ""},
        {"grown while read", clean, 2,
         [](int read) {
             // The added line is a good one, so only the change of the file can cause the refusal.
             // In pieces of 100 bytes the 420 bytes need at least five reads, and the second falls
             // well inside.
             if (read == 2) std::ofstream("A.ASC", std::ios::binary | std::ios::app) << "010203040506\r\n";
         },
         "El archivo «A.ASC» ha cambiado mientras se leía: otro programa lo ha modificado, sustituido o "
         "movido. "
         "No se ha escrito nada."},
        {"a part that cannot be synced", clean, 2, nullptr,
         "No se puede escribir el archivo «A.parte01.ASC»: error de lectura o escritura en el disco. No se "
         "ha creado ni modificado ningún archivo.",
         EIO},
        {"grown while read, many parts", manyClean, 1,
         [](int read) {
             // 5600 bytes need at least 56 reads of 100, so the file grows while parts are already
             // being made.
             if (read == 20) std::ofstream("A.ASC", std::ios::binary | std::ios::app) << "010203040506\r\n";
         },
         "El archivo «A.ASC» ha cambiado mientras se leía: otro programa lo ha modificado, sustituido o "
         "movido. "
         "No se ha escrito nada."},
        // Before the number of parts is known, a part is named as if there were few.
        {"a part of many that cannot be synced", manyClean, 1, nullptr,
         "No se puede escribir el archivo «A.parte01.ASC»: error de lectura o escritura en el disco. No se "
         "ha creado ni modificado ningún archivo.",
         EIO, 0, true},
        {"many parts that cannot be synced together", manyClean, 1, nullptr,
         "No se puede escribir el archivo «A.parte001.ASC»: error de lectura o escritura en el disco. No se "
         "ha creado ni modificado ningún archivo.",
         0, EIO},
    };
    for (const auto& c : cases) {
        // Many parts are synced together where the system can, and each by itself elsewhere.
        const bool together = runtime::SystemCalls().syncsFileSystems();
        // A row that makes the joint sync fail needs a system that has one, and the row for parts
        // synced alone needs one that has not. Their messages differ in width, parte001 against
        // parte01, because the joint sync comes when the number of parts is known.
        if ((c.syncFileSystemError != 0 && !together) || (c.eachSyncedAlone && together)) continue;
        writeFile("A.ASC", c.bytes);
        FailingCalls calls;
        // 100 is not a multiple of 14, so reads end in the middle of lines.
        calls.readPiece = 100;
        calls.beforeRead = c.beforeRead;
        calls.fsyncError = c.fsyncError;
        calls.syncFileSystemError = c.syncFileSystemError;
        SplitResult result;
        std::string message;
        try {
            runtime::ScopedSystemCalls scoped(calls);
            result = splitFile("A.ASC", c.max, true);
        } catch (const runtime::Failure& failure) {
            message = failure.what();
        }
        EXPECT_EQ(message, c.message) << c.what;
        // There are two ways to refuse: faults come back in `refusal` with no message, anything
        // else is thrown. After a throw `result` is still as it was declared, without refusal or
        // parts.
        EXPECT_EQ(result.refusal.has_value(), c.message.empty()) << c.what;
        EXPECT_TRUE(result.parts.empty()) << c.what;
        EXPECT_EQ(listFolder(), "A.ASC\n") << c.what;
    }
}

}  // namespace
}  // namespace vexaro::engine
