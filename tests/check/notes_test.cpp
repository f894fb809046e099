// Notes are not faults: line ends other than CR LF, a missing final line end, a byte-order mark,
// numbers not in ascending order. Whole output expected; the exit status stays 0 without faults.
#include <gtest/gtest.h>

#include <cctype>

#include "tests/check/check_runs.h"
#include "tests/support/files.h"

namespace vexaro::check::testing {
namespace {

const std::string kHeading = "N.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n";

struct NoteCase {
    const char* name;
    std::string bytes;
    std::string output;
    std::vector<std::string> options;
};

const NoteCase kCases[] = {
    {"LF only",
     "010203040506\n070809101112\n",
     kHeading +
         "N.ASC:1: nota: todas las líneas terminan en LF solo, no en CR LF como las escribe el programa\n"
         "N.ASC: 2 combinaciones leídas, 2 sin fallos; ningún fallo\n",
     {}},
    {"CR only, the last CR at the very end",
     "010203040506\r070809101112\r",
     kHeading +
         "N.ASC:1: nota: todas las líneas terminan en CR solo, no en CR LF como las escribe el programa\n"
         "N.ASC: 2 combinaciones leídas, 2 sin fallos; ningún fallo\n",
     {}},
    {"mixed",
     "010203040506\r\n070809101112\n131415161718\r192021222324\r\n",
     kHeading + "N.ASC:2: nota: fines de línea mezclados: 2 CR LF, 1 LF solo, 1 CR solo; el primero que no "
                "es CR LF, en "
                "esta línea\n"
                "N.ASC: 4 combinaciones leídas, 4 sin fallos; ningún fallo\n",
     {}},
    {"LF then CR is two line ends",
     "010203040506\n\r070809101112\r\n",
     kHeading + "N.ASC:2: línea vacía\n"
                "N.ASC:1: nota: fines de línea mezclados: 1 CR LF, 1 LF solo, 1 CR solo; el primero que no "
                "es CR LF, en "
                "esta línea\n"
                "N.ASC: 3 combinaciones leídas, 2 sin fallos; 1 fallo: 1 línea vacía\n",
     {}},
    {"missing final line end",
     "010203040506\r\n070809101112",
     kHeading + "N.ASC:2: nota: la última línea no tiene fin de línea\n"
                "N.ASC: 2 combinaciones leídas, 2 sin fallos; ningún fallo\n",
     {}},
    {"byte order mark, counted in the first line as the verification does",
     "\xEF\xBB\xBF"
     "010203040506\r\n",
     "N.ASC: formato LEGAL (la primera línea tiene 15 caracteres)\n"
     "N.ASC:1: nota: el archivo empieza con la marca de orden de bytes UTF-8 (EF BB BF)\n"
     "N.ASC: 1 combinación leída, 1 sin fallos; ningún fallo\n",
     {}},
    {"byte order mark makes a KORVAL file LEGAL",
     "\xEF\xBB\xBF"
     "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n",
     "N.ASC: formato LEGAL (la primera línea tiene 5 caracteres)\n"
     "N.ASC:1: la línea tiene 2 cifras en lugar de 12\n"
     "N.ASC:2: la línea tiene 2 cifras en lugar de 12\n"
     "N.ASC:3: la línea tiene 2 cifras en lugar de 12\n"
     "N.ASC:4: la línea tiene 2 cifras en lugar de 12\n"
     "N.ASC:5: la línea tiene 2 cifras en lugar de 12\n"
     "N.ASC:6: la línea tiene 2 cifras en lugar de 12\n"
     "N.ASC:1: nota: el archivo empieza con la marca de orden de bytes UTF-8 (EF BB BF)\n"
     "N.ASC: 6 combinaciones leídas, 0 sin fallos; 6 fallos: 6 líneas mal formadas\n",
     {}},
    {"byte order mark on a KORVAL file read as KORVAL",
     "\xEF\xBB\xBF"
     "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n",
     "N.ASC: formato KORVAL (elegido con --format)\n"
     "N.ASC:1: nota: el archivo empieza con la marca de orden de bytes UTF-8 (EF BB BF)\n"
     "N.ASC: 1 combinación leída, 1 sin fallos; ningún fallo\n",
     {"--format", "korval"}},
    {"numbers not in ascending order are counted",
     "010203040506\r\n121110090807\r\n131415161718\r\n192021222423\r\n",
     kHeading + "N.ASC:2: nota: 2 combinaciones no tienen sus números en orden ascendente; la primera, en "
                "esta línea\n"
                "N.ASC: 4 combinaciones leídas, 4 sin fallos; ningún fallo\n",
     {}},
    {"all notes in line order",
     "\xEF\xBB\xBF"
     "010203040506\r\n070809101112\r\n121314151617\n060504030201",
     "N.ASC: formato LEGAL (la primera línea tiene 15 caracteres)\n"
     "N.ASC:4: la combinación repite la de la línea 1\n"
     "N.ASC:1: nota: el archivo empieza con la marca de orden de bytes UTF-8 (EF BB BF)\n"
     "N.ASC:3: nota: fines de línea mezclados: 2 CR LF, 1 LF solo; el primero que no es CR LF, en esta "
     "línea\n"
     "N.ASC:4: nota: 1 combinación no tiene sus números en orden ascendente; la primera, en esta línea\n"
     "N.ASC:4: nota: la última línea no tiene fin de línea\n"
     "N.ASC: 4 combinaciones leídas, 3 sin fallos; ningún fallo; 1 aviso: 1 combinación repetida\n",
     {}},
};

class Notes : public ::testing::TestWithParam<NoteCase> {};

TEST_P(Notes, AreListedAfterTheFaultsAndChangeNoStatus) {
    vexaro::testing::TemporaryFolder folder;
    const NoteCase& c = GetParam();
    expectOutput(checkBytes("N.ASC", c.bytes, c.options), c.output);
}

INSTANTIATE_TEST_SUITE_P(Cases, Notes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return testNameOf(info.param.name); });

}  // namespace
}  // namespace vexaro::check::testing
