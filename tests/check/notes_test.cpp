// Notes are not faults: in KORVAL, line ends other than CR LF and a missing final line end; in both
// formats, numbers not in ascending order. A KORVAL file's byte-order mark is a warning. Whole output
// expected; the exit status stays 0 without faults.
#include <gtest/gtest.h>

#include <cctype>

#include "tests/check/check_runs.h"
#include "tests/support/files.h"

namespace vexaro::check::testing {
namespace {

struct NoteCase {
    const char* name;
    // The mark is a literal of its own because \xBF followed directly by 01 would be read as one
    // longer hex escape.
    std::string bytes;
    std::string output;
    // Command-line options for the run, one string for each argument; an empty list leaves the
    // check at its defaults.
    std::vector<std::string> options;
};

// KORVAL files: the conversion rewrites their line ends, so these are notes, and sets the mark aside,
// a warning. In LEGAL the same bytes are faults (legal_faults_test.cpp).
const NoteCase kCases[] = {
    {"LF only",
     "01\n02\n03\n04\n05\n06\n",
     "N.LOT: formato KORVAL (la primera línea tiene 2 caracteres)\n"
     "N.LOT:1: nota: todas las líneas terminan en LF solo, no en CR LF como las escribe el programa\n"
     "N.LOT: 1 combinación leída, 1 sin fallos; ningún fallo\n",
     {}},
    {"CR only, the last CR at the very end",
     "01\r02\r03\r04\r05\r06\r",
     "N.LOT: formato KORVAL (la primera línea tiene 2 caracteres)\n"
     "N.LOT:1: nota: todas las líneas terminan en CR solo, no en CR LF como las escribe el programa\n"
     "N.LOT: 1 combinación leída, 1 sin fallos; ningún fallo\n",
     {}},
    {"mixed",
     "01\r\n02\n03\r04\r\n05\r\n06\r\n",
     "N.LOT: formato KORVAL (la primera línea tiene 2 caracteres)\n"
     "N.LOT:2: nota: fines de línea mezclados: 4 CR LF, 1 LF solo, 1 CR solo; el primero que no es CR LF, en "
     "esta línea\n"
     "N.LOT: 1 combinación leída, 1 sin fallos; ningún fallo\n",
     {}},
    {"LF then CR is two line ends",
     "01\n\r02\r\n03\r\n04\r\n05\r\n06\r\n",
     "N.LOT: formato KORVAL (la primera línea tiene 2 caracteres)\n"
     "N.LOT:2: línea vacía\n"
     "N.LOT:7: la última combinación solo tiene 1 de sus 6 números (línea 7)\n"
     "N.LOT:1: nota: fines de línea mezclados: 5 CR LF, 1 LF solo, 1 CR solo; el primero que no es CR LF, en "
     "esta línea\n"
     "N.LOT: 2 combinaciones leídas, 0 sin fallos; 2 fallos: 1 línea vacía, 1 combinación incompleta\n",
     {}},
    {"missing final line end",
     "01\r\n02\r\n03\r\n04\r\n05\r\n06",
     "N.LOT: formato KORVAL (la primera línea tiene 2 caracteres)\n"
     "N.LOT:6: nota: la última línea no tiene fin de línea\n"
     "N.LOT: 1 combinación leída, 1 sin fallos; ningún fallo\n",
     {}},
    {"byte order mark, set aside before the first line",
     "\xEF\xBB\xBF"
     "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n",
     "N.LOT: formato KORVAL (la primera línea tiene 2 caracteres)\n"
     "N.LOT:1: el archivo empieza con la marca de orden de bytes UTF-8 (EF BB BF), que la conversión deja "
     "aparte\n"
     "N.LOT: 1 combinación leída, 1 sin fallos; ningún fallo; 1 aviso: 1 marca de orden de bytes apartada\n",
     {}},
    {"numbers not in ascending order are counted",
     "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n12\r\n11\r\n10\r\n09\r\n08\r\n07\r\n13\r\n14\r\n15\r\n16\r\n17\r\n1"
     "8\r\n19\r\n20\r\n21\r\n22\r\n24\r\n23\r\n",
     "N.LOT: formato KORVAL (la primera línea tiene 2 caracteres)\n"
     "N.LOT:7: nota: 2 combinaciones no tienen sus números en orden ascendente; la primera, en esta línea\n"
     "N.LOT: 4 combinaciones leídas, 4 sin fallos; ningún fallo\n",
     {}},
    {"all notes in line order",
     "\xEF\xBB\xBF"
     "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n07\r\n08\r\n09\r\n10\r\n11\r\n12\n06\r\n05\r\n04\r\n03\r\n02\r\n01",
     "N.LOT: formato KORVAL (la primera línea tiene 2 caracteres)\n"
     "N.LOT:1: el archivo empieza con la marca de orden de bytes UTF-8 (EF BB BF), que la conversión deja "
     "aparte\n"
     "N.LOT:13: la combinación repite la de la línea 1\n"
     "N.LOT:12: nota: fines de línea mezclados: 16 CR LF, 1 LF solo; el primero que no es CR LF, en esta "
     "línea\n"
     "N.LOT:13: nota: 1 combinación no tiene sus números en orden ascendente; la primera, en esta línea\n"
     "N.LOT:18: nota: la última línea no tiene fin de línea\n"
     "N.LOT: 3 combinaciones leídas, 3 sin fallos; ningún fallo; 2 avisos: 1 combinación repetida, 1 marca "
     "de orden de bytes apartada\n",
     {}},
};

// May stand beside a kCases of the same name as another test's table, because both are in unnamed
// namespaces; the suite's own name must still differ from those of other suites in the program.
class Notes : public ::testing::TestWithParam<NoteCase> {};

TEST_P(Notes, AreListedAfterTheFaultsAndChangeNoStatus) {
    // Named so that it lives until the test ends, after the check has run.
    vexaro::testing::TemporaryFolder folder;
    const NoteCase& c = GetParam();
    expectOutput(checkBytes("N.LOT", c.bytes, c.options), c.output);
}

// Makes one test of each row, named after the row's description instead of its index, so these
// names must stay distinct once testNameOf has turned them into valid gtest names.
INSTANTIATE_TEST_SUITE_P(Cases, Notes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return testNameOf(info.param.name); });

}  // namespace
}  // namespace vexaro::check::testing
