#include "engine/first_line_and_count.h"

#include <gtest/gtest.h>

#include <random>

#include "runtime/failure.h"
#include "tests/support/files.h"

namespace vexaro::engine {
namespace {

using testing::TemporaryFolder;
using testing::writeFile;

// The count done the slow, obvious way: split into lines, count those with characters.
std::uint64_t referenceCount(const std::string& bytes) {
    std::uint64_t count = 0;
    std::size_t length = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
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

std::uint64_t countFile(const std::string& bytes) {
    writeFile("F", bytes);
    runtime::InputFile input("F");
    return countNonEmptyLines(input);
}

TEST(FirstLineAndCount, CountsLinesThatHoldCharacters) {
    TemporaryFolder folder;
    const struct {
        std::string bytes;
        std::uint64_t count;
    } cases[] = {
        {"", 0},        {"x", 1},       {"x\r\n", 1},  {"\r\n\r\n", 0}, {"a\r\n\r\nb\r\n", 2},
        {"a\rb\nc", 3}, {"   \r\n", 1}, {"a\n\rb", 2}, {"\n\n\nz", 1},  {"031119273845\r\n", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(countFile(c.bytes), c.count) << ::testing::PrintToString(c.bytes);
}

TEST(FirstLineAndCount, BlockCountsAgreeWithTheObviousCountWhereverBlocksSplit) {
    std::mt19937 random(7);
    const char alphabet[] = {'a', '\r', '\n', '5'};
    for (int round = 0; round < 200; ++round) {
        std::string bytes(random() % 400, 'a');
        for (char& c : bytes) c = alphabet[random() % 4];
        const std::size_t split = bytes.empty() ? 0 : random() % bytes.size();
        bool afterLineEnd = true;
        std::uint64_t count = countLineEnds(bytes.data(), split, afterLineEnd);
        count += countLineEnds(bytes.data() + split, bytes.size() - split, afterLineEnd);
        count += !afterLineEnd;
        ASSERT_EQ(count, referenceCount(bytes)) << ::testing::PrintToString(bytes) << " split " << split;
    }
}

TEST(FirstLineAndCount, TheFirstLineOfAnEmptyFileIsAFailure) {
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
TEST(FirstLineAndCount, TheFirstLineIsLookedAtOnlyAsFarAsTheRecognitionNeeds) {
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
        {"\r\n031119273845\r\n", "", 0, 0},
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

}  // namespace
}  // namespace vexaro::engine
