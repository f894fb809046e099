// --max-faults caps the listed lines, never the summary's counts; the listing stays in line order
// when repeats, whose first lines take a second pass, mix with other faults.
#include <gtest/gtest.h>

#include "tests/check/check_runs.h"
#include "tests/support/files.h"

namespace vexaro::check::testing {
namespace {

using vexaro::testing::TemporaryFolder;

// Checks how --max-faults limits the listing, by running one five-line file under several caps and
// a generated file of 5002 lines under two. Each expected output is joined from this heading, the
// lines that fit under the cap, a line for what was left out, if anything, and a summary that
// stays the same whatever the cap.
const std::string kHeading = "L.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n";

// Line 1 a combination, 2 malformed, 3 the combination again, 4 empty, 5 the combination again.
const std::string kMixed = legalLine(0) + "0102030405\r\n" + legalLine(0) + "\r\n" + legalLine(0);
const std::string kMixedSummary =
    "L.ASC: 5 combinaciones leídas, 3 sin fallos; 2 fallos: 1 línea mal formada, 1 línea vacía; 2 avisos: "
    "2 combinaciones repetidas\n";

TEST(Listing, EveryFaultUnderTheDefaultCap) {
    TemporaryFolder folder;
    EXPECT_EQ(checkBytes("L.ASC", kMixed).out, kHeading +
                                                   "L.ASC:2: la línea tiene 10 cifras en lugar de 12\n"
                                                   "L.ASC:3: la combinación repite la de la línea 1\n"
                                                   "L.ASC:4: línea vacía\n"
                                                   "L.ASC:5: la combinación repite la de la línea 1\n" +
                                                   kMixedSummary);
}

TEST(Listing, CapStopsTheListNotTheCounts) {
    TemporaryFolder folder;
    const CheckRun run = checkBytes("L.ASC", kMixed, {"--max-faults", "3"});
    // Faults and warnings share the cap: two faults and one warning use up the 3, so one warning
    // is left over.
    EXPECT_EQ(run.out, kHeading +
                           "L.ASC:2: la línea tiene 10 cifras en lugar de 12\n"
                           "L.ASC:3: la combinación repite la de la línea 1\n"
                           "L.ASC:4: línea vacía\n"
                           "L.ASC: 1 aviso más sin listar (--max-faults 3)\n" +
                           kMixedSummary);
    EXPECT_EQ(run.status, 1);
}

TEST(Listing, CapBeforeTheFirstRepeat) {
    TemporaryFolder folder;
    // The option is given in its joined form here, yet the output names it with a space. One of
    // the four findings is listed, which leaves 1 fault and 2 warnings.
    EXPECT_EQ(checkBytes("L.ASC", kMixed, {"--max-faults=1"}).out,
              kHeading +
                  "L.ASC:2: la línea tiene 10 cifras en lugar de 12\n"
                  "L.ASC: 1 fallo y 2 avisos más sin listar (--max-faults 1)\n" +
                  kMixedSummary);
}

TEST(Listing, CapOfZeroListsNothing) {
    TemporaryFolder folder;
    const CheckRun run = checkBytes("L.ASC", kMixed, {"--max-faults", "0"});
    EXPECT_EQ(run.out,
              kHeading + "L.ASC: 2 fallos y 2 avisos más sin listar (--max-faults 0)\n" + kMixedSummary);
    // No fault was listed, but the status still comes from the faults found.
    EXPECT_EQ(run.status, 1);
}

// More faults than the first pass keeps for the listing: the second pass lists them all in order.
TEST(Listing, ManyFaultsBeyondWhatTheFirstPassKeeps) {
    TemporaryFolder folder;
    constexpr int kEmpty = 5000;
    std::string bytes = legalLine(0);
    std::string expected = kHeading;
    for (int i = 0; i < kEmpty; ++i) {
        bytes += "\r\n";
        expected += "L.ASC:" + std::to_string(i + 2) + ": línea vacía\n";
    }
    bytes += legalLine(0);
    expected += "L.ASC:" + std::to_string(kEmpty + 2) + ": la combinación repite la de la línea 1\n";
    const std::string summary =
        "L.ASC: " + std::to_string(kEmpty + 2) +
        " combinaciones leídas, 2 sin fallos; 5000 fallos: 5000 líneas vacías; 1 aviso: 1 combinación "
        "repetida\n";
    EXPECT_EQ(checkBytes("L.ASC", bytes, {"--max-faults", "100000"}).out, expected + summary);

    std::string capped = kHeading;
    for (int i = 0; i < 4500; ++i) capped += "L.ASC:" + std::to_string(i + 2) + ": línea vacía\n";
    EXPECT_EQ(checkBytes("L.ASC", bytes, {"--max-faults", "4500"}).out,
              capped + "L.ASC: 500 fallos y 1 aviso más sin listar (--max-faults 4500)\n" + summary);
}

}  // namespace
}  // namespace vexaro::check::testing
