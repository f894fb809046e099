#include "engine/plain_layout.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vexaro::engine {
namespace {

std::string twoDigits(int n) {
    std::string text(1, static_cast<char>('0' + n / 10));
    text += static_cast<char>('0' + n % 10);
    return text;
}

// Random plain groups and the LEGAL lines they stand for.
std::pair<std::string, std::string> plainGroups(int count) {
    std::mt19937 random(49);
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
    for (auto convert : {convertPlainKorvalGroups, convertPlainKorvalGroupsPortable}) {
        std::string out(legal.size() + kPlainSlack, '\0');
        EXPECT_EQ(convert(korval.data(), 1000, out.data()), 1000u);
        out.resize(legal.size());
        EXPECT_EQ(out, legal);
    }
}

TEST(PlainLayout, BothWaysOfConvertingLinesGiveTheGroups) {
    const auto [korval, legal] = plainGroups(1000);
    std::string out(korval.size() + kPlainSlack, '\0');
    EXPECT_EQ(convertPlainLegalLines(legal.data(), 1000, legal.size(), out.data()), 1000u);
    out.resize(korval.size());
    EXPECT_EQ(out, korval);
    std::string portable(korval.size() + kPlainSlack, '\0');
    EXPECT_EQ(convertPlainLegalLinesPortable(legal.data(), 1000, portable.data()), 1000u);
    portable.resize(korval.size());
    EXPECT_EQ(portable, korval);
}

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
        std::string out(2 * 14 + kPlainSlack, '\0');
        EXPECT_EQ(convertPlainKorvalGroups(c.group.data(), 2, out.data()), c.converted) << c.group;
        EXPECT_EQ(convertPlainKorvalGroupsPortable(c.group.data(), 2, out.data()), c.converted) << c.group;
    }
}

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
        std::string out(2 * 24 + kPlainSlack, '\0');
        EXPECT_EQ(convertPlainLegalLines(c.lines.data(), 2, c.lines.size(), out.data()), c.converted)
            << c.lines;
        EXPECT_EQ(convertPlainLegalLinesPortable(c.lines.data(), 2, out.data()), c.converted) << c.lines;
    }
}

}  // namespace
}  // namespace vexaro::engine
