// Whole files: the full 6/49 space in both layouts, 13,983,816 combinations, has no fault.
#include <gtest/gtest.h>

#include "tests/check/check_runs.h"
#include "tests/support/files.h"

namespace vexaro::check::testing {
namespace {

using vexaro::testing::TemporaryFolder;

TEST(FullSpace, LegalLayoutHasNoFault) {
    TemporaryFolder folder;
    writeFullSpace("TODAS.ASC", true);
    expectOutput(runCheck({"TODAS.ASC"}),
                 "TODAS.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
                 "TODAS.ASC: 13983816 combinaciones leídas, 13983816 sin fallos; ningún fallo\n");
}

TEST(FullSpace, KorvalLayoutHasNoFault) {
    TemporaryFolder folder;
    writeFullSpace("TODAS.LOT", false);
    expectOutput(runCheck({"TODAS.LOT"}),
                 "TODAS.LOT: formato KORVAL (la primera línea tiene 2 caracteres)\n"
                 "TODAS.LOT: 13983816 combinaciones leídas, 13983816 sin fallos; ningún fallo\n");
}

}  // namespace
}  // namespace vexaro::check::testing
