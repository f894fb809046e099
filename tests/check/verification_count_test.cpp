// Verificar takes its count of lines that hold characters from the check's tallies. That
// count must be the plain one, byte for byte: with a byte-order mark (which every reader sets
// aside: it shifts no count), lines of spaces, CR-only and LF-only ends, a last line without an
// end, and whatever sizes the reads hand out.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/check/source_verdict.h"
#include "runtime/failure.h"
#include "runtime/system_calls.h"
#include "tests/support/failing_calls.h"
#include "tests/support/files.h"

namespace vexaro::check {
namespace {

using vexaro::testing::FailingCalls;
using vexaro::testing::TemporaryFolder;
using vexaro::testing::writeFile;

// The count done the slow, obvious way: split into lines at CR LF, CR or LF, count those with
// characters, a leading byte-order mark left out.
std::uint64_t obviousCount(const std::string& bytes) {
    std::uint64_t count = 0;
    std::size_t length = 0;
    for (std::size_t i = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            count += length > 0;
            length = 0;
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            ++length;
        }
    }
    return count + (length > 0);
}

std::uint64_t checkCount(const std::string& name) {
    return judgeSource(name).summary.lineEnds.nonEmptyLines;
}

TEST(VerificationCount, TheCheckCountsAsTheVerificationDoes) {
    TemporaryFolder folder;
    const struct {
        std::string bytes;
        std::uint64_t count;
    } cases[] = {
        {"010203040506\r\n060504030201\r\n", 2},
        {"\xEF\xBB\xBF\r\n01\r\n", 1},  // the mark is no character: the first line is empty
        {"\xEF\xBB\xBF"
         "010203040506\r\n",
         1},
        {"\xEF\xBB", 1},
        {"01\r\n\r\n\r\n02", 2},
        {"   \r\n  \n\r", 2},
        {"01\r02\r03\r", 3},
        {"01\n02\n\n03", 3},
        {"\r\n\r\n\n\r", 0},
        {"\n01\r\n", 1},
        {"01\r\r\n02\n\r03", 3},
        {"010203040506", 1},
    };
    for (const auto& c : cases) {
        writeFile("F.ASC", c.bytes);
        EXPECT_EQ(obviousCount(c.bytes), c.count) << ::testing::PrintToString(c.bytes);
        EXPECT_EQ(checkCount("F.ASC"), c.count) << ::testing::PrintToString(c.bytes);
    }
}

// The lines that hold characters, whatever ends them.
TEST(VerificationCount, CountsLinesThatHoldCharacters) {
    TemporaryFolder folder;
    const struct {
        std::string bytes;
        std::uint64_t count;
    } cases[] = {
        {"x", 1},       {"x\r\n", 1},  {"\r\n\r\n", 0}, {"a\r\n\r\nb\r\n", 2},   {"a\rb\nc", 3},
        {"   \r\n", 1}, {"a\n\rb", 2}, {"\n\n\nz", 1},  {"031119273845\r\n", 1},
    };
    for (const auto& c : cases) {
        writeFile("F.ASC", c.bytes);
        EXPECT_EQ(checkCount("F.ASC"), c.count) << ::testing::PrintToString(c.bytes);
    }
}

// A file of the mark alone is an empty file to every reader: the count finds no line and the
// check, as the verification and the conversions, says the file is empty.
TEST(VerificationCount, TheMarkAloneIsAnEmptyFile) {
    TemporaryFolder folder;
    writeFile("F.ASC", "\xEF\xBB\xBF");
    EXPECT_EQ(obviousCount("\xEF\xBB\xBF"), 0u);
    try {
        judgeSource("F.ASC");
        ADD_FAILURE() << "the mark alone was judged";
    } catch (const runtime::Failure& failure) {
        EXPECT_STREQ(failure.what(), "El archivo «F.ASC» está vacío: no contiene ninguna combinación.");
    }
}

// Random files of line ends, digits, spaces and pieces of the mark, read whole and a few bytes at
// a time, so that the check's blocks split lines, CR LF pairs and the mark anywhere.
TEST(VerificationCount, AgreesWhateverTheBytesAndTheReadSizes) {
    TemporaryFolder folder;
    std::mt19937 random(12);
    const std::string alphabet = "\r\n5 x\xEF\xBB\xBF";
    for (int round = 0; round < 150; ++round) {
        std::string bytes(1 + random() % 300, '5');
        for (char& c : bytes) c = alphabet[random() % alphabet.size()];
        if (round % 3 == 0) bytes.insert(0, "\xEF\xBB\xBF");
        writeFile(round % 2 == 0 ? "F.ASC" : "F.LOT", bytes);
        const std::string name = round % 2 == 0 ? "F.ASC" : "F.LOT";
        const std::uint64_t expected = obviousCount(bytes);
        EXPECT_EQ(checkCount(name), expected) << ::testing::PrintToString(bytes);
        for (const std::size_t piece : {1, 2, 3, 7, 64}) {
            FailingCalls calls;
            calls.readPiece = piece;
            runtime::ScopedSystemCalls scoped(calls);
            EXPECT_EQ(checkCount(name), expected) << ::testing::PrintToString(bytes) << " read " << piece;
        }
    }
}

}  // namespace
}  // namespace vexaro::check
