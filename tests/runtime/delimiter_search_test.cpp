#include "runtime/delimiter_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vexaro::runtime {
namespace {

// The first of `stops` in text, found one byte at a time.
std::size_t firstOf(const std::string& text, const std::string& stops) {
    const std::size_t at = text.find_first_of(stops);
    return at == std::string::npos ? text.size() : at;
}

TEST(DelimiterSearch, FindsTheFirstEndAtEveryPlaceOfABlock) {
    // Every position and size around the 8- and 32-byte steps, each end alone and after others.
    for (std::size_t size = 0; size <= 80; ++size) {
        for (std::size_t at = 0; at <= size; ++at) {
            for (const char stop : {'\r', '\n', ','}) {
                std::string text(size, 'x');
                if (at < size) text[at] = stop;
                if (at + 1 < size) text[at + 1] = '\n';
                EXPECT_EQ(findLineEnd(text.data(), text.size()), firstOf(text, "\r\n"))
                    << ::testing::PrintToString(text);
                EXPECT_EQ(findFieldEnd(text.data(), text.size()), firstOf(text, "\r\n,"))
                    << ::testing::PrintToString(text);
            }
        }
    }
}

TEST(DelimiterSearch, BytesNearTheEndsAreNotTakenForThem) {
    // Each byte value, and the ones whose low bits or borrows look like CR, LF or a comma.
    std::string text;
    for (int c = 0; c < 256; ++c) {
        if (c != '\r' && c != '\n' && c != ',') text += static_cast<char>(c);
    }
    text += "\x8d\x8a\xac\x0c\x0e\x09\x0b\x2b\x2d";
    EXPECT_EQ(findLineEnd(text.data(), text.size()), text.size());
    EXPECT_EQ(findFieldEnd(text.data(), text.size()), text.size());
    std::mt19937 random(5);
    for (int round = 0; round < 2000; ++round) {
        std::string mixed(1 + random() % 100, '\0');
        for (char& c : mixed) c = static_cast<char>(random() % 256);
        EXPECT_EQ(findLineEnd(mixed.data(), mixed.size()), firstOf(mixed, "\r\n"));
        EXPECT_EQ(findFieldEnd(mixed.data(), mixed.size()), firstOf(mixed, "\r\n,"));
    }
}

}  // namespace
}  // namespace vexaro::runtime
