// Verificar takes its count of lines that hold characters from the check's tallies. That
// count must be the verification's own, byte for byte: with a byte-order mark (which both set
// aside: it shifts no count), lines of spaces, CR-only and LF-only ends, a last line without
// an end, and whatever sizes the reads hand out.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/check/source_verdict.h"
#include "engine/first_line_and_count.h"
#include "runtime/failure.h"
#include "runtime/input_file.h"
#include "runtime/system_calls.h"
#include "tests/support/failing_calls.h"
#include "tests/support/files.h"

namespace vexaro::check {
namespace {

using vexaro::testing::FailingCalls;
using vexaro::testing::TemporaryFolder;
using vexaro::testing::writeFile;

std::uint64_t verificationCount(const std::string& name) {
    runtime::InputFile input(name);
    return engine::countNonEmptyLines(input);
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
        EXPECT_EQ(verificationCount("F.ASC"), c.count) << ::testing::PrintToString(c.bytes);
        EXPECT_EQ(checkCount("F.ASC"), c.count) << ::testing::PrintToString(c.bytes);
    }
}

// A file of the mark alone is an empty file to every reader: the count finds no line and the
// check, as the verification and the conversions, says the file is empty.
TEST(VerificationCount, TheMarkAloneIsAnEmptyFile) {
    TemporaryFolder folder;
    writeFile("F.ASC", "\xEF\xBB\xBF");
    EXPECT_EQ(verificationCount("F.ASC"), 0u);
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
        if (round % 3 == 0) bytes = "\xEF\xBB\xBF" + bytes;
        writeFile(round % 2 == 0 ? "F.ASC" : "F.LOT", bytes);
        const std::string name = round % 2 == 0 ? "F.ASC" : "F.LOT";
        const std::uint64_t expected = verificationCount(name);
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
