// Whole files: the full 6/49 space in both layouts, 13,983,816 combinations, has no fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/corrected_copy.h"
#include "tests/check/check_runs.h"
#include "tests/support/files.h"

namespace vexaro::check::testing {
namespace {

using vexaro::testing::TemporaryFolder;

TEST(FullSpace, LegalLayoutHasNoFault) {
    TemporaryFolder folder;
    writeFullSpace("TODAS.ASC", true);
    // The whole output is compared, so an unexpected warning or note fails the test as surely as a
    // fault, and the summary's "ningún fallo" makes expectOutput ask for status 0.
    expectOutput(runCheck({"TODAS.ASC"}),
                 "TODAS.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
                 "TODAS.ASC: 13983816 combinaciones leídas, 13983816 sin fallos; ningún fallo\n");
}

TEST(FullSpace, KorvalLayoutHasNoFault) {
    TemporaryFolder folder;
    // Six lines of 4 bytes make a combination here, 24 bytes against the 14 of a LEGAL line.
    writeFullSpace("TODAS.LOT", false);
    expectOutput(runCheck({"TODAS.LOT"}),
                 "TODAS.LOT: formato KORVAL (la primera línea tiene 2 caracteres)\n"
                 "TODAS.LOT: 13983816 combinaciones leídas, 13983816 sin fallos; ningún fallo\n");
}

// Compared a block at a time: the files are 196 and 336 MB.
bool sameBytes(const std::string& one, const std::string& other) {
    std::ifstream a(vexaro::testing::pathOf(one), std::ios::binary);
    std::ifstream b(vexaro::testing::pathOf(other), std::ios::binary);
    std::vector<char> blockA(1 << 20);
    std::vector<char> blockB(1 << 20);
    while (a && b) {
        a.read(blockA.data(), static_cast<std::streamsize>(blockA.size()));
        b.read(blockB.data(), static_cast<std::streamsize>(blockB.size()));
        // The counts are compared first because the last block is usually partial: beyond gcount()
        // the buffers still hold bytes of the block before, which must not be compared.
        if (a.gcount() != b.gcount() ||
            !std::equal(blockA.begin(), blockA.begin() + a.gcount(), blockB.begin()))
            return false;
    }
    // A file that could not be opened ends the loop at once without reaching its end, so asking
    // for eof() on both keeps two missing files from passing as equal.
    return a.eof() && b.eof();
}

// The corrected copy of an exact file is the file: every combination kept, byte for byte.
TEST(FullSpace, TheCorrectedCopyOfEitherLayoutIsTheFileItself) {
    for (const bool legal : {true, false}) {
        TemporaryFolder folder;
        const std::string name = legal ? "TODAS.ASC" : "TODAS.LOT";
        writeFullSpace(name, legal);
        const engine::CorrectionResult result = engine::writeCorrectedCopy(name, {});
        EXPECT_EQ(result.kept, 13983816u);
        EXPECT_EQ(result.setAside, 0u);
        EXPECT_TRUE(sameBytes(engine::correctedCopyName(name), name)) << name;
    }
}

}  // namespace
}  // namespace vexaro::check::testing
