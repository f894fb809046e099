#include "engine/format/first_line.h"

#include <gtest/gtest.h>

#include "runtime/failure.h"
#include "tests/support/files.h"

namespace vexaro::engine {
namespace {

using testing::TemporaryFolder;
using testing::writeFile;

TEST(FirstLine, TheFirstLineOfAnEmptyFileIsAFailure) {
    TemporaryFolder folder;
    writeFile("VACIO.ASC", "");
    runtime::InputFile input("VACIO.ASC");
    try {
        peekFirstLine(input);
        FAIL() << "no failure";
    } catch (const runtime::Failure& failure) {
        EXPECT_STREQ(failure.what(), "El archivo «VACIO.ASC» está vacío: no contiene ninguna combinación.");
    }
}

// The peek against the line read whole by the general line reader: the same head, and the same
// length as far as the recognition needs it.
TEST(FirstLine, TheFirstLineIsLookedAtOnlyAsFarAsTheRecognitionNeeds) {
    TemporaryFolder folder;
    const struct {
        std::string bytes;
        std::string head;
        std::uint64_t length;      // read whole
        std::uint64_t peekLength;  // only looked at
    } cases[] = {
        {std::string(5000, '1') + "\r\n05\r\n", std::string(kFirstLineKept, '1'), 5000, kFirstLineKept + 1},
        {std::string(kFirstLineKept, '2'), std::string(kFirstLineKept, '2'), kFirstLineKept, kFirstLineKept},
        {"123\r\n4567\r\n", "123", 3, 3},
        {"1234\n", "1234", 4, 4},
        {"12", "12", 2, 2},
    };
    for (const auto& c : cases) {
        writeFile("F", c.bytes);
        runtime::InputFile whole("F");
        const runtime::InputFile::Line read = whole.readLine(kFirstLineKept);
        EXPECT_EQ(read.head, c.head) << c.bytes.substr(0, 20);
        EXPECT_EQ(read.length, c.length) << c.bytes.substr(0, 20);
        runtime::InputFile start("F");
        const FirstLine peeked = peekFirstLine(start);
        EXPECT_EQ(peeked.head, c.head) << c.bytes.substr(0, 20);
        EXPECT_EQ(peeked.length, c.peekLength) << c.bytes.substr(0, 20);
    }
}

// The first line looked at is the first that holds characters, after a mark and empty lines; a
// file of the mark alone has no line at all.
TEST(FirstLine, TheFirstLineIsTheFirstThatHoldsCharactersTheMarkSetAside) {
    TemporaryFolder folder;
    const struct {
        std::string bytes;
        std::string head;
        std::uint64_t length;
        std::uint64_t number;
        bool mark;
    } cases[] = {
        {"\r\n031119273845\r\n", "031119273845", 12, 2, false},
        {"\n\r\r\n05\r\n", "05", 2, 4, false},
        {"\xEF\xBB\xBF"
         "031119273845\r\n",
         "031119273845", 12, 1, true},
        {"\xEF\xBB\xBF\r\n05", "05", 2, 2, true},
        {"\r\n\r\n", "", 0, 1, false},
        {"\xEF\xBB\xBF\r\n", "", 0, 1, true},
        {"\xEF\xBB"
         "05\r\n",
         "\xEF\xBB"
         "05",
         4, 1, false},
    };
    for (const auto& c : cases) {
        writeFile("F", c.bytes);
        runtime::InputFile input("F");
        const FirstLine first = peekFirstLine(input);
        EXPECT_EQ(first.head, c.head) << c.bytes;
        EXPECT_EQ(first.length, c.length) << c.bytes;
        EXPECT_EQ(first.number, c.number) << c.bytes;
        EXPECT_EQ(first.byteOrderMark, c.mark) << c.bytes;
    }
    writeFile("MARCA.ASC", "\xEF\xBB\xBF");
    runtime::InputFile input("MARCA.ASC");
    EXPECT_THROW(peekFirstLine(input), runtime::Failure);
}

}  // namespace
}  // namespace vexaro::engine
