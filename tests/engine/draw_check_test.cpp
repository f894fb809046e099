/*
 * Reads typed draws with drawProblem and runs checkDraw over small files, comparing messages,
 * listed lines and tallies with the expected ones. drawOf turns a text that must be valid into a
 * Draw; hitsIn hands it with a file name to checkDraw and collects the reported hits. The hits
 * come back as the result and the tally through a reference, so hitsIn has to run before the tally
 * is looked at.
 */
#include "engine/draw_check.h"

#include <gtest/gtest.h>

#include "tests/support/files.h"

namespace vexaro::engine {
namespace {

using testing::TemporaryFolder;
using testing::writeFile;

// EXPECT and not ASSERT: googletest's fatal assertions return without a value and compile only in
// functions returning void. A bad text marks the test failed, and the test goes on.
Draw drawOf(const std::string& numbers, const std::string& complementary = "") {
    Draw draw;
    const auto problem = drawProblem(numbers, complementary, draw);
    // *problem is evaluated only when the expectation fails, so an empty optional is not
    // dereferenced here.
    EXPECT_FALSE(problem) << *problem;
    return draw;
}

TEST(DrawCheck, TheDrawIsSixDifferentNumbersAndAComplementaryApart) {
    // With commas present, only they separate: «3,11 19,27,38,45» gives the piece «11 19», refused
    // whole. Without them a dash outranks a blank, so «3-11-19 27-38-45» complains of «19 27». Two
    // commas or two dashes in a row leave a missing number. 50 and 0 are numbers out of range; 127
    // is refused as no number at all.
    const struct {
        const char* numbers;
        const char* complementary;
        const char* problem;  // nullptr: a valid draw
    } cases[] = {
        {"3,11,19,27,38,45", "", nullptr},
        {" 3, 11 ,19,27,38, 45 ", " 10 ", nullptr},
        {"03,11,19,27,38,45", "49", nullptr},
        // Without a comma, the draw as players also write it.
        {"3 11 19 27 38 45", "", nullptr},
        {" 3  11\t19 27 38 45 ", "", nullptr},
        {"3-11-19-27-38-45", "", nullptr},
        {"3 - 11 - 19 - 27 - 38 - 45", "", nullptr},
        {"3;11;19;27;38;45", "", nullptr},
        {"3/11/19/27/38/45", "", nullptr},
        {"3-11-19-27-38", "", "El sorteo tiene 5 números: escriba seis, separados por comas."},
        {"3 11 19 27 38 45 46", "",
         "El sorteo tiene más de seis números: escriba seis, separados por comas."},
        {"3--11-19-27-38-45", "", "Falta un número del sorteo: escriba seis, separados por comas."},
        {"3,11 19,27,38,45", "", "«11 19» no es un número del sorteo: escriba seis números de 1 a 49."},
        {"3-11-19 27-38-45", "", "«19 27» no es un número del sorteo: escriba seis números de 1 a 49."},
        {"3,11,19,27,38", "", "El sorteo tiene 5 números: escriba seis, separados por comas."},
        {"3", "", "El sorteo tiene 1 número: escriba seis, separados por comas."},
        {"3,11,19,27,38,45,46", "",
         "El sorteo tiene más de seis números: escriba seis, separados por comas."},
        {"3,11,,27,38,45", "", "Falta un número del sorteo: escriba seis, separados por comas."},
        {"", "", "Falta un número del sorteo: escriba seis, separados por comas."},
        {"3,11,19,27,38,50", "", "El número 50 del sorteo está fuera de 1 a 49."},
        {"0,11,19,27,38,45", "", "El número 0 del sorteo está fuera de 1 a 49."},
        {"3,11,19,27,38,3", "", "El número 3 está dos veces en el sorteo."},
        {"3,11,19,2x,38,45", "", "«2x» no es un número del sorteo: escriba seis números de 1 a 49."},
        {"3,11,19,-2,38,45", "", "«-2» no es un número del sorteo: escriba seis números de 1 a 49."},
        {"3,11,19,127,38,45", "", "«127» no es un número del sorteo: escriba seis números de 1 a 49."},
        {"3,11,19,27,38,45", "45", "El complementario 45 es uno de los seis números del sorteo."},
        {"3,11,19,27,38,45", "50", "El complementario 50 está fuera de 1 a 49."},
        {"3,11,19,27,38,45", "C", "«C» no es un número: el complementario es un número de 1 a 49."},
    };
    for (const auto& c : cases) {
        Draw draw;
        const auto problem = drawProblem(c.numbers, c.complementary, draw);
        if (c.problem == nullptr) {
            EXPECT_FALSE(problem) << c.numbers << " / " << c.complementary << ": " << *problem;
        } else {
            // value_or lets a draw accepted by mistake fail with «(ninguno)» in the message,
            // without reading an empty optional.
            EXPECT_EQ(problem.value_or("(ninguno)"), c.problem) << c.numbers << " / " << c.complementary;
        }
    }
    const Draw draw = drawOf(" 3, 11 ,19,27,38, 45 ", " 10 ");
    EXPECT_EQ(drawText(draw), "03 11 19 27 38 45 + C 10");
    // Numbers keep the order typed and are padded to two digits.
    EXPECT_EQ(drawText(drawOf("45-38-27-19-11-3")), "45 38 27 19 11 03");
}

struct Listed {
    std::uint64_t line;
    std::string combination;
    HitClass hitClass;
    bool operator==(const Listed&) const = default;
};

// tally is assigned as a whole, so one variable can serve several calls with no counts carried
// over.
std::vector<Listed> hitsIn(const std::string& fileName, const Draw& draw, DrawTally& tally) {
    std::vector<Listed> listed;
    tally = checkDraw(fileName, draw, [&](const DrawHit& hit) {
        listed.push_back({hit.line, combinationText(hit.combination), hit.hitClass});
    });
    return listed;
}

// The complementary counts only beside five hits: 03 11 19 27 49 10 stays Four, and 03 11 01 02 04
// 10, with two hits, is not listed for its 10.
TEST(DrawCheck, EachLineIsCountedByItsHitsAndTheLinesOfThreeOrMoreAreListed) {
    TemporaryFolder folder;
    const Draw draw = drawOf("3,11,19,27,38,45", "10");
    const struct {
        std::string line;
        int listedAs;  // HitClass, or -1 for a line that is not listed
    } lines[] = {
        {"031119273845", static_cast<int>(HitClass::Six)},
        {"451103382719", static_cast<int>(HitClass::Six)},  // any order
        {"031119273810", static_cast<int>(HitClass::FivePlusComplementary)},
        {"031119273801", static_cast<int>(HitClass::Five)},
        {"031119274910", static_cast<int>(HitClass::Four)},
        {"031119011002", static_cast<int>(HitClass::Three)},
        {"031101020410", -1},
        {"010204050607", -1},
        {"03111927384x", -1},  // not valid: passed over
        {"031119273803", -1},  // a number repeated: not valid either
        {"031119272", -1},
    };
    std::string bytes;
    std::vector<Listed> expected;
    std::uint64_t number = 0;
    for (const auto& line : lines) {
        bytes += line.line + "\r\n";
        ++number;
        if (line.listedAs < 0) continue;
        std::string text;
        // The line's own order is kept, unsorted: 451103382719 is expected as 45 11 03 38 27 19.
        for (std::size_t k = 0; k < 12; k += 2) {
            if (k > 0) text += ' ';
            text.append(line.line, k, 2);
        }
        expected.push_back({number, text, static_cast<HitClass>(line.listedAs)});
    }
    writeFile("A.ASC", bytes);
    DrawTally tally;
    EXPECT_EQ(hitsIn("A.ASC", draw, tally), expected);
    // Indexed from six hits down to three. The classes add up to 6 while 8 lines are valid: the
    // two valid lines with fewer than three hits appear in no class.
    EXPECT_EQ(tally.counts, (std::array<std::uint64_t, kHitClasses>{2, 1, 1, 1, 1}));
    EXPECT_EQ(tally.facts.format, CombinationFormat::Legal);
    EXPECT_EQ(tally.facts.tally.valid, 8u);
    EXPECT_EQ(tally.facts.tally.invalid, 3u);
    EXPECT_EQ(tally.facts.tally.firstInvalidLine, 9u);

    // Without the complementary, five hits are five hits.
    EXPECT_EQ(hitsIn("A.ASC", drawOf("3,11,19,27,38,45"), tally)[2].hitClass, HitClass::Five);
    // 03 11 19 27 38 10 moves from the second class to the third, since its 10 now means nothing.
    EXPECT_EQ(tally.counts, (std::array<std::uint64_t, kHitClasses>{2, 0, 2, 1, 1}));
}

TEST(DrawCheck, KorvalCombinationsAreNamedByTheirFirstLine) {
    TemporaryFolder folder;
    // One digit a number is a number too; the third group has a line of three digits.
    writeFile("A.LOT",
              "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n"
              "1\r\n2\r\n3\r\n11\r\n19\r\n27\r\n"
              "100\r\n2\r\n3\r\n4\r\n5\r\n6\r\n"
              "38\n45\n03\n11\n19\n01\n"
              "03\r\n11\r\n19\r\n");
    DrawTally tally;
    EXPECT_EQ(hitsIn("A.LOT", drawOf("3,11,19,27,38,45"), tally),
              (std::vector<Listed>{{1, "03 11 19 27 38 45", HitClass::Six},
                                   {7, "01 02 03 11 19 27", HitClass::Four},
                                   {19, "38 45 03 11 19 01", HitClass::Five}}));
    EXPECT_EQ(tally.facts.format, CombinationFormat::Korval);
    EXPECT_EQ(tally.facts.tally.invalid, 2u);  // the line of three digits and the short last group
    EXPECT_EQ(tally.facts.tally.firstInvalidLine, 13u);
}

}  // namespace
}  // namespace vexaro::engine
