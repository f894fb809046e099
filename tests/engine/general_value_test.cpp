/*
 * Checks how a field's text becomes a value held either as a whole number or as the text itself,
 * and how it reads back.
 */
#include "engine/general_value.h"

#include <gtest/gtest.h>

namespace vexaro::engine {
namespace {

// A number reads back in its shortest form: "007" gives "7", "+5" gives "5" and "-0" gives "0".
// Other text, "1.5" included, stays unchanged.
TEST(GeneralValue, AFieldThatReadsAsAWholeNumberIsHeldAsThatNumber) {
    const struct {
        std::string_view field;
        bool number;
        std::string_view text;
    } cases[] = {
        {"5", true, "5"},     {"05", true, "5"},     {"007", true, "7"},  {"00", true, "0"},
        {"100", true, "100"}, {"+5", true, "5"},     {"-05", true, "-5"}, {"-0", true, "0"},
        {"", false, ""},      {"a", false, "a"},     {"5a", false, "5a"}, {"1.5", false, "1.5"},
        {"-", false, "-"},    {"1 2", false, "1 2"},
    };
    for (const auto& c : cases) {
        const GeneralValue value = GeneralValue::ofField(c.field);
        EXPECT_EQ(value.isNumber(), c.number) << c.field;
        EXPECT_EQ(value.text(), c.text) << c.field;
    }
}

TEST(GeneralValue, StartsEmptyAndReadsAsTheEmptyText) {
    const GeneralValue value;
    EXPECT_TRUE(value.isEmpty());
    EXPECT_EQ(value.text(), "");
}

}  // namespace
}  // namespace vexaro::engine
