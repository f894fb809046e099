// The text report of a draw: each listed line's number as the file counts it, whatever its length.
#include "engine/draw_report.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vexaro::engine {
namespace {

TEST(DrawReport, TheTextNamesEachLineByItsWholeNumber) {
    Draw draw;
    ASSERT_FALSE(drawProblem("3,11,19,27,38,45", "10", draw));
    Combination combination{{3, 11, 19, 27, 38, 45}, draw.mask};
    std::ostringstream out;
    const std::unique_ptr<DrawReport> report = makeDrawReport(ReportStyle::Text, out);
    report->begin("A.ASC", draw);
    std::string expected = "A.ASC: sorteo 03 11 19 27 38 45 + C 10\n";
    // Every length up to and past eight digits, and a power of ten and the number before it.
    for (const std::uint64_t line :
         {std::uint64_t{1}, std::uint64_t{9}, std::uint64_t{10}, std::uint64_t{99}, std::uint64_t{100},
          std::uint64_t{4'096}, std::uint64_t{10'000}, std::uint64_t{99'999}, std::uint64_t{123'456},
          std::uint64_t{1'000'000}, std::uint64_t{13'983'816}, std::uint64_t{99'999'999},
          std::uint64_t{100'000'000}, std::uint64_t{18'446'744'073'709'551'615u}}) {
        report->hit(DrawHit{line, combination, HitClass::Six});
        expected += "A.ASC:" + std::to_string(line) + ": 03 11 19 27 38 45: 6 aciertos\n";
    }
    DrawTally tally;
    tally.facts.fileName = "A.ASC";
    tally.facts.tally.valid = 14;
    tally.counts[0] = 14;
    report->end(tally);
    expected +=
        "A.ASC: 14 combinaciones comprobadas: 14 con 6 aciertos, 0 con 5 aciertos y el complementario, 0 con "
        "5 aciertos, 0 con 4 aciertos, 0 con 3 aciertos\n";
    EXPECT_EQ(out.str(), expected);
}

}  // namespace
}  // namespace vexaro::engine
