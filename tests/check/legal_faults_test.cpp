// Each fault of a LEGAL file, on a fixture of a few lines, with the whole output expected.
#include <gtest/gtest.h>

#include <cctype>

#include "tests/check/check_runs.h"
#include "tests/support/files.h"

namespace vexaro::check::testing {
namespace {

const std::string kHeading = "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n";
const std::string kFirst = "010203040506\r\n";

struct LegalCase {
    const char* name;
    std::string bytes;
    std::string output;
};

const LegalCase kCases[] = {
    {"clean", kFirst + "070809101112\r\n",
     kHeading + "A.ASC: 2 combinaciones leídas, 2 sin fallos; ningún fallo\n"},
    {"too few digits", kFirst + "0102030405\r\n",
     kHeading + "A.ASC:2: la línea tiene 10 cifras en lugar de 12\n"
                "A.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"too many digits", kFirst + "0102030405060\r\n",
     kHeading + "A.ASC:2: la línea tiene 13 cifras en lugar de 12\n"
                "A.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"a letter", kFirst + "01020304050x\r\n",
     kHeading + "A.ASC:2: la línea tiene 12 caracteres, pero en la columna 12 hay «x», que no es una cifra\n"
                "A.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"a sign first", kFirst + "+01020304050\r\n",
     kHeading + "A.ASC:2: la línea tiene 12 caracteres, pero en la columna 1 hay «+», que no es una cifra\n"
                "A.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"numbers apart", kFirst + "01 02 03 04 05 06\r\n",
     kHeading + "A.ASC:2: la línea tiene 17 caracteres en lugar de 12 cifras, y en la columna 3 hay un "
                "espacio, que no "
                "es una cifra\n"
                "A.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"a tab", kFirst + "0102\t030405060\r\n",
     kHeading + "A.ASC:2: la línea tiene 14 caracteres en lugar de 12 cifras, y en la columna 5 hay un "
                "tabulador, que "
                "no es una cifra\n"
                "A.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"a byte beyond ASCII", kFirst + "01020304050\xC3\xB1\r\n",
     kHeading + "A.ASC:2: la línea tiene 13 caracteres en lugar de 12 cifras, y en la columna 12 hay un byte "
                "0xC3, que "
                "no es una cifra\n"
                "A.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"an empty line", kFirst + "\r\n070809101112\r\n",
     kHeading + "A.ASC:2: línea vacía\n"
                "A.ASC: 3 combinaciones leídas, 2 sin fallos; 1 fallo: 1 línea vacía\n"},
    {"numbers out of range", kFirst + "000203040550\r\n",
     kHeading + "A.ASC:2: el número 00 de la columna 1 está fuera de 1 a 49\n"
                "A.ASC:2: el número 50 de la columna 11 está fuera de 1 a 49\n"
                "A.ASC: 2 combinaciones leídas, 1 sin fallos; 2 fallos: 2 números fuera de 1 a 49\n"},
    {"numbers repeated", kFirst + "070809070910\r\n",
     kHeading +
         "A.ASC:2: el número 07 de la columna 7 repite el de la columna 1\n"
         "A.ASC:2: el número 09 de la columna 9 repite el de la columna 5\n"
         "A.ASC: 2 combinaciones leídas, 1 sin fallos; 2 fallos: 2 números repetidos en su combinación\n"},
    {"combination repeated in another order and on the next line",
     kFirst + "060504030201\r\n" + kFirst + "070809101112\r\n",
     kHeading +
         "A.ASC:2: la combinación repite la de la línea 1\n"
         "A.ASC:3: la combinación repite la de la línea 1\n"
         "A.ASC:2: nota: 1 combinación no tiene sus números en orden ascendente; la primera, en esta línea\n"
         "A.ASC: 4 combinaciones leídas, 2 sin fallos; ningún fallo; 2 avisos: 2 combinaciones repetidas\n"},
    {"lines in order, one again and one past 49",
     kFirst + "010203040507\r\n010203040549\r\n010203040507\r\n"
              "010203040550\r\n010203040508\r\n",
     kHeading + "A.ASC:4: la combinación repite la de la línea 2\n"
                "A.ASC:5: el número 50 de la columna 11 está fuera de 1 a 49\n"
                "A.ASC: 6 combinaciones leídas, 4 sin fallos; 1 fallo: 1 número fuera de 1 a 49; 1 aviso: 1 "
                "combinación repetida\n"},
    {"a first line longer than the verification looks at", std::string(100, '7') + "\r\n" + kFirst,
     "A.ASC: formato LEGAL (la primera línea tiene más de 64 caracteres)\n"
     "A.ASC:1: la línea tiene 100 cifras en lugar de 12\n"
     "A.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"a faulty first line", "0102030405\r\n" + kFirst,
     "A.ASC: formato LEGAL (la primera línea tiene 10 caracteres)\n"
     "A.ASC:1: la línea tiene 10 cifras en lugar de 12\n"
     "A.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea mal formada\n"},
};

class LegalFaults : public ::testing::TestWithParam<LegalCase> {};

TEST_P(LegalFaults, ListsEachFaultWithItsLine) {
    vexaro::testing::TemporaryFolder folder;
    const LegalCase& c = GetParam();
    expectOutput(checkBytes("A.ASC", c.bytes), c.output);
}

INSTANTIATE_TEST_SUITE_P(Cases, LegalFaults, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return testNameOf(info.param.name); });

}  // namespace
}  // namespace vexaro::check::testing
