// What the HTML report makes of a file name: markup escaped, and nothing a browser would draw as
// nothing or turn around.
#include <gtest/gtest.h>

#include "engine/check/html_report.h"

namespace vexaro::check {
namespace {

TEST(HtmlText, ShowsInvisibleAndReversingCharactersAsTheOtherOutputsDo) {
    const struct {
        std::string text;
        std::string html;
    } cases[] = {
        {"A<b>&\"c\".LOT", "A&lt;b&gt;&amp;&quot;c&quot;.LOT"},
        {"Año nuevo.LOT", "Año nuevo.LOT"},
        {"a\tb\x7f", "a&#x09;b&#x7F;"},
        {"D\u202Etxt.LOT", "D\\342\\200\\256txt.LOT"},
        {"APUES\u200BTA.LOT", "APUES\\342\\200\\213TA.LOT"},
        {"\uFEFFA\u00AD\u2060.LOT", "\\357\\273\\277A\\302\\255\\342\\201\\240.LOT"},
        {"A\U000E0041.LOT", "A\\363\\240\\201\\201.LOT"},
        {"\u0085", "\\302\\205"},
    };
    for (const auto& c : cases) EXPECT_EQ(htmlText(c.text), c.html) << ::testing::PrintToString(c.text);
}

}  // namespace
}  // namespace vexaro::check
