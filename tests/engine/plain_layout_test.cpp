/*
 * Tests the converters for input of a strictly regular layout, in which each group or line has a
 * fixed length. Such a converter returns how many groups or lines it converted from the start, and
 * stops at the first that does not fit, which is left to the general reader. The same input goes
 * through each function and its portable twin, and both must give the same count. One set handles
 * CR LF, the other a single LF or CR, where the byte after the line end also matters.
 */
#include "engine/plain_layout.h"
#include "engine/short_line_layout.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vexaro::engine {
namespace {

// Holds for 0 to 99; 100 would give the character after '9' as its first digit.
std::string twoDigits(int n) {
    std::string text(1, static_cast<char>('0' + n / 10));
    text += static_cast<char>('0' + n % 10);
    return text;
}

// Random plain groups and the LEGAL lines they stand for.
std::pair<std::string, std::string> plainGroups(int count) {
    // The fixed seed gives the same numbers on each call. They run from 00 to 99, beyond the 49 of
    // a combination, because these converters check the layout and not the range.
    std::mt19937 random(49);
    // Both texts grow from the same numbers, so each is the expected result for converting the
    // other: 24 bytes a group against 14 a line.
    std::string korval, legal;
    for (int g = 0; g < count; ++g) {
        for (int k = 0; k < 6; ++k) {
            const std::string number = twoDigits(static_cast<int>(random() % 100));
            korval += number + "\r\n";
            legal += number;
        }
        legal += "\r\n";
    }
    return {korval, legal};
}

TEST(PlainLayout, BothWaysOfConvertingGroupsGiveTheLines) {
    const auto [korval, legal] = plainGroups(1000);
    // The two functions share a signature, so one loop holds them to the same result.
    for (auto convert : {convertPlainKorvalGroups, convertPlainKorvalGroupsPortable}) {
        // The buffer gives the converters kPlainSlack bytes beyond the result. The resize below
        // cuts them off before the comparison, as their content is not part of the result.
        std::string out(legal.size() + kPlainSlack, '\0');
        EXPECT_EQ(convert(korval.data(), 1000, out.data()), 1000u);
        out.resize(legal.size());
        EXPECT_EQ(out, legal);
    }
}

TEST(PlainLayout, BothWaysOfConvertingLinesGiveTheGroups) {
    const auto [korval, legal] = plainGroups(1000);
    std::string out(korval.size() + kPlainSlack, '\0');
    // This one is also told the size of the input, which its portable twin is not.
    EXPECT_EQ(convertPlainLegalLines(legal.data(), 1000, legal.size(), out.data()), 1000u);
    out.resize(korval.size());
    EXPECT_EQ(out, korval);
    std::string portable(korval.size() + kPlainSlack, '\0');
    EXPECT_EQ(convertPlainLegalLinesPortable(legal.data(), 1000, portable.data()), 1000u);
    portable.resize(korval.size());
    EXPECT_EQ(portable, korval);
}

// A good group stands first in each case, so a count of 1 shows that it was converted and the next
// one was not. The faults are a letter, a swapped or wrong line end, a space for a digit, and ':'
// and '/', the characters just after '9' and just before '0', which catch a digit check that is
// off by one.
TEST(PlainLayout, AnyOtherGroupIsLeftToTheGeneralReader) {
    const std::string plain = "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n";
    const struct {
        std::string group;
        std::size_t converted;
    } cases[] = {
        {plain + "4a\r\n02\r\n03\r\n04\r\n05\r\n06\r\n", 1},
        {plain + "01\n\r02\r\n03\r\n04\r\n05\r\n06\r\n", 1},
        {plain + "01\r\n02\r\n03\r\n04\r\n05\r\n0:\r\n", 1},
        {plain + "01\r\n02\r\n03\r\n04\r\n05\r\n/6\r\n", 1},
        {plain + "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\r", 1},
        {plain + " 1\r\n02\r\n03\r\n04\r\n05\r\n06\r\n", 1},
        {plain + plain, 2},
    };
    for (const auto& c : cases) {
        // Two groups give at most two LEGAL lines of 14 bytes.
        std::string out(std::size_t{2} * 14 + kPlainSlack, '\0');
        EXPECT_EQ(convertPlainKorvalGroups(c.group.data(), 2, out.data()), c.converted) << c.group;
        EXPECT_EQ(convertPlainKorvalGroupsPortable(c.group.data(), 2, out.data()), c.converted) << c.group;
    }
}

// In this direction the twelve characters need not be digits: spaces and Latin-1 bytes are copied
// as they stand. Control characters stop the conversion, because a CR or LF among the twelve ends
// the line early. "0102030405", CR LF, CR LF has the 14 bytes of a regular line, yet it is a short
// line and an empty one.
TEST(PlainLayout, ALineWithAControlCharacterIsLeftToTheGeneralReader) {
    const std::string plain = "010203040506\r\n";
    const struct {
        std::string lines;
        std::size_t converted;
    } cases[] = {
        {plain + "0102030405\r\n\r\n", 1},
        {plain + "01020304050\t\r\n", 1},
        {plain + "010203040506\n\n", 1},
        {plain + "0102\r30405061\r\n", 1},
        {plain + "\xf1\xe1"
                 "0203040506\r\n",
         2},
        {plain + "  02 3 4 5 6\r\n", 2},
    };
    for (const auto& c : cases) {
        std::string out(std::size_t{2} * 24 + kPlainSlack, '\0');
        EXPECT_EQ(convertPlainLegalLines(c.lines.data(), 2, c.lines.size(), out.data()), c.converted)
            << c.lines;
        EXPECT_EQ(convertPlainLegalLinesPortable(c.lines.data(), 2, out.data()), c.converted) << c.lines;
    }
}

// The plain groups of plainGroups with each line ended by the one byte lineEnd instead of CR LF.
std::string withLineEnd(const std::string& crLf, char lineEnd) {
    std::string text;
    for (std::size_t i = 0; i < crLf.size(); ++i) {
        // For the last character, i + 1 equals the size, where std::string gives a null character,
        // so the comparison is valid there too.
        if (crLf[i] == '\r' && crLf[i + 1] == '\n') {
            text += lineEnd;
            ++i;
        } else {
            text += crLf[i];
        }
    }
    return text;
}

using ShortConverter = std::size_t (*)(const char*, std::size_t, std::size_t, char, char*);

TEST(PlainLayout, ShortLineEndsConvertAsCrLfDoes) {
    const auto [korval, legal] = plainGroups(1000);
    for (const char lineEnd : {'\n', '\r'}) {
        const std::string shortKorval = withLineEnd(korval, lineEnd);
        const std::string shortLegal = withLineEnd(legal, lineEnd);
        // The members in and expected are references to strings declared outside the table, which
        // outlive it.
        const struct {
            const char* what;
            ShortConverter convert;
            const std::string& in;
            const std::string& expected;
        } cases[] = {
            {"groups", convertShortKorvalGroups, shortKorval, legal},
            {"groups, portable", convertShortKorvalGroupsPortable, shortKorval, legal},
            {"lines", convertShortLegalLines, shortLegal, korval},
            {"lines, portable", convertShortLegalLinesPortable, shortLegal, korval},
        };
        for (const auto& c : cases) {
            const std::string what = std::string(c.what) + (lineEnd == '\n' ? ", LF" : ", CR");
            // A digit after the last one lets its line end be seen as one byte.
            const std::string in = c.in + "7";
            std::string out(c.expected.size() + kPlainSlack, '\0');
            // The input has one byte for each line end, but the expected text has CR LF, so a
            // group of 18 bytes becomes a line of 14, and a line of 13 becomes a group of 24.
            EXPECT_EQ(c.convert(in.data(), 1000, in.size(), lineEnd, out.data()), 1000u) << what;
            out.resize(c.expected.size());
            EXPECT_EQ(out, c.expected) << what;
            // Without it, the last one is left to the general reader: it may be a CR of CR LF.
            EXPECT_EQ(c.convert(c.in.data(), 1000, c.in.size(), lineEnd, out.data()), 999u) << what;
        }
    }
}

// The "0" that ends several cases is the byte after the last line end, needed for the second group
// to be judged complete. With CR as the line end, an LF right after it means CR LF, another
// layout, and the group is left: at the end of the second group this gives 1, inside the first it
// gives 0. The last two cases change the line end between groups or name the wrong one.
TEST(PlainLayout, AnyOtherShortGroupIsLeftToTheGeneralReader) {
    const std::string plain = "01\n02\n03\n04\n05\n06\n";
    const std::string plainCr = "01\r02\r03\r04\r05\r06\r";
    const struct {
        std::string groups;
        char lineEnd;
        std::size_t converted;
    } cases[] = {
        {plain + plain + "0", '\n', 2},
        {plain + "01\n02\r03\n04\n05\n06\n0", '\n', 1},
        {plain + "01\n02\n03\n04\n05\n6\n00", '\n', 1},
        {plain + "01\n02\n03\n04\n05\n0:\n0", '\n', 1},
        {plain + "01\n02\n03\n04\n05\n06\r\n", '\n', 1},
        {plainCr + plainCr + "0", '\r', 2},
        {plainCr + "01\r02\r03\r04\r05\r06\r\n", '\r', 1},
        {"01\r\n02\r03\r04\r05\r06\r0", '\r', 0},
        {plainCr + plain + "0", '\r', 1},
        {plain + plain + "0", '\r', 0},
    };
    for (const auto& c : cases) {
        std::string out(std::size_t{2} * 14 + kPlainSlack, '\0');
        EXPECT_EQ(convertShortKorvalGroups(c.groups.data(), 2, c.groups.size(), c.lineEnd, out.data()),
                  c.converted)
            << ::testing::PrintToString(c.groups);
        EXPECT_EQ(
            convertShortKorvalGroupsPortable(c.groups.data(), 2, c.groups.size(), c.lineEnd, out.data()),
            c.converted)
            << ::testing::PrintToString(c.groups);
    }
}

// As with CR LF, spaces and Latin-1 bytes pass and control characters do not. An LF after the
// first line's CR gives 0, since that line really ends in CR LF; the same at the end of the second
// line gives 1.
TEST(PlainLayout, AShortLineWithAControlCharacterIsLeftToTheGeneralReader) {
    const struct {
        std::string lines;
        char lineEnd;
        std::size_t converted;
    } cases[] = {
        {"010203040506\n070809101112\n0", '\n', 2},
        {"010203040506\n0708091011\n\n0", '\n', 1},
        {"010203040506\n07080910111\t\n0", '\n', 1},
        {"010203040506\n0708\r9101112\n0", '\n', 1},
        {"010203040506\r070809101112\r\n", '\r', 1},
        {"010203040506\r\n70809101112\r0", '\r', 0},
        {"010203040506\r  08 9 0 1 2\r0", '\r', 2},
        {"\xf1\xe1"
         "0203040506\n070809101112\n0",
         '\n', 2},
    };
    for (const auto& c : cases) {
        // Two lines give at most two groups of 24 bytes.
        std::string out(std::size_t{2} * 24 + kPlainSlack, '\0');
        EXPECT_EQ(convertShortLegalLines(c.lines.data(), 2, c.lines.size(), c.lineEnd, out.data()),
                  c.converted)
            << ::testing::PrintToString(c.lines);
        EXPECT_EQ(convertShortLegalLinesPortable(c.lines.data(), 2, c.lines.size(), c.lineEnd, out.data()),
                  c.converted)
            << ::testing::PrintToString(c.lines);
    }
}

}  // namespace
}  // namespace vexaro::engine
