/*
 * Checks the small text helpers at their edges: empty text, positions past the end, and numbers
 * with and without a sign.
 */
#include "runtime/text.h"

#include <gtest/gtest.h>

namespace vexaro::runtime {
namespace {

TEST(Text, TrimRemovesSpacesOnlyAtBothEnds) {
    const struct {
        std::string_view in;
        std::string_view out;
    } cases[] = {
        {"", ""}, {"   ", ""}, {" A.LOT ", "A.LOT"}, {"A B", "A B"}, {"\tA ", "\tA"}, {"  05", "05"},
    };
    // The brackets make leading and trailing spaces visible in a failure.
    for (const auto& c : cases) EXPECT_EQ(trim(c.in), c.out) << "[" << c.in << "]";
}

TEST(Text, SubstringCountsFromOneAndStopsAtTheEnd) {
    const struct {
        std::string_view text;
        std::size_t start, length;
        std::string_view out;
    } cases[] = {
        {"031119273845", 1, 2, "03"},
        {"031119273845", 11, 2, "45"},
        {"03111927384", 11, 2, "4"},
        {"03111927384", 13, 2, ""},
        {"", 1, 2, ""},
        {"0311192738451", 11, 2, "45"},
    };
    // Start 11 in eleven characters leaves only "4". Start 13 lies past the end and gives empty
    // text, where std::string_view::substr would throw.
    for (const auto& c : cases)
        EXPECT_EQ(substring(c.text, c.start, c.length), c.out) << c.text << " @" << c.start;
}

// INT64_MIN is the edge case: its positive counterpart does not fit in 64 bits.
TEST(Text, NumberToTextHoldsThePlaceOfTheSign) {
    EXPECT_EQ(numberToText(0), " 0");
    EXPECT_EQ(numberToText(10), " 10");
    EXPECT_EQ(numberToText(13983816), " 13983816");
    EXPECT_EQ(numberToText(-7), "-7");
    EXPECT_EQ(numberToText(INT64_MIN), "-9223372036854775808");
}

TEST(Text, CharacterFromCodeThirteenIsTheCarriageReturn) {
    EXPECT_EQ(characterFromCode(13), std::string("\r"));
}

}  // namespace
}  // namespace vexaro::runtime
