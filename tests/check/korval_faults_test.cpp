// Each fault of a KORVAL file, on a fixture of a few lines, with the whole output expected.
#include <gtest/gtest.h>

#include <cctype>

#include "tests/check/check_runs.h"
#include "tests/support/files.h"

namespace vexaro::check::testing {
namespace {

// Holds for a file named B.LOT whose first line has two characters; the cases that begin with an
// empty line spell out their own heading.
const std::string kHeading = "B.LOT: formato KORVAL (la primera línea tiene 2 caracteres)\n";
const std::string kFirst = "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n";

// bytes is the exact content, line ends included, and output the whole text expected. The name
// becomes part of the test's name, so two names must still differ once their spaces and
// punctuation have turned into underscores.
struct KorvalCase {
    const char* name;
    std::string bytes;
    std::string output;
};

const KorvalCase kCases[] = {
    {"clean", kFirst + "07\r\n08\r\n09\r\n10\r\n11\r\n12\r\n",
     kHeading + "B.LOT: 2 combinaciones leídas, 2 sin fallos; ningún fallo\n"},
    // "2" is read as 02, as the conversion writes it: no fault.
    {"one digit", "01\r\n2\r\n03\r\n04\r\n05\r\n06\r\n",
     kHeading + "B.LOT: 1 combinación leída, 1 sin fallos; ningún fallo\n"},
    {"one digit zero", "01\r\n0\r\n03\r\n04\r\n05\r\n06\r\n",
     kHeading + "B.LOT:2: el número 00 está fuera de 1 a 49\n"
                "B.LOT: 1 combinación leída, 0 sin fallos; 1 fallo: 1 número fuera de 1 a 49\n"},
    {"three digits", "01\r\n002\r\n03\r\n04\r\n05\r\n06\r\n",
     kHeading + "B.LOT:2: la línea tiene 3 cifras en lugar de 1 o 2\n"
                "B.LOT: 1 combinación leída, 0 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"a leading space", "01\r\n 2\r\n03\r\n04\r\n05\r\n06\r\n",
     kHeading +
         "B.LOT:2: la línea tiene 2 caracteres, pero en la columna 1 hay un espacio, que no es una cifra\n"
         "B.LOT: 1 combinación leída, 0 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"two numbers on a line", "01\r\n02,03\r\n04\r\n05\r\n06\r\n07\r\n",
     kHeading +
         "B.LOT:2: la línea tiene 5 caracteres en lugar de 1 o 2 cifras, y en la columna 3 hay «,», que "
         "no es una "
         "cifra\n"
         "B.LOT: 1 combinación leída, 0 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"an empty line", "01\r\n\r\n03\r\n04\r\n05\r\n06\r\n",
     kHeading + "B.LOT:2: línea vacía\n"
                "B.LOT: 1 combinación leída, 0 sin fallos; 1 fallo: 1 línea vacía\n"},
    {"numbers out of range", "00\r\n02\r\n03\r\n04\r\n05\r\n50\r\n",
     kHeading + "B.LOT:1: el número 00 está fuera de 1 a 49\n"
                "B.LOT:6: el número 50 está fuera de 1 a 49\n"
                "B.LOT: 1 combinación leída, 0 sin fallos; 2 fallos: 2 números fuera de 1 a 49\n"},
    {"numbers repeated", "01\r\n02\r\n03\r\n01\r\n05\r\n01\r\n",
     kHeading +
         "B.LOT:4: el número 01 ya está en la línea 1 de esta combinación\n"
         "B.LOT:6: el número 01 ya está en la línea 1 de esta combinación\n"
         "B.LOT: 1 combinación leída, 0 sin fallos; 2 fallos: 2 números repetidos en su combinación\n"},
    {"a short last combination", kFirst + "07\r\n08\r\n09\r\n10\r\n",
     kHeading + "B.LOT:7: la última combinación solo tiene 4 de sus 6 números (líneas 7 a 10)\n"
                "B.LOT: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 combinación incompleta\n"},
    {"a last combination of one number", kFirst + "07\r\n",
     kHeading + "B.LOT:7: la última combinación solo tiene 1 de sus 6 números (línea 7)\n"
                "B.LOT: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 combinación incompleta\n"},
    {"combination repeated in another order and right after",
     kFirst + "06\r\n05\r\n04\r\n03\r\n02\r\n01\r\n" + kFirst,
     kHeading +
         "B.LOT:7: la combinación repite la de la línea 1\n"
         "B.LOT:13: la combinación repite la de la línea 1\n"
         "B.LOT:7: nota: 1 combinación no tiene sus números en orden ascendente; la primera, en esta línea\n"
         "B.LOT: 3 combinaciones leídas, 3 sin fallos; ningún fallo; 2 avisos: 2 combinaciones repetidas\n"},
    {"combinations in order, one again and one past 49",
     kFirst + "01\r\n02\r\n03\r\n04\r\n05\r\n07\r\n01\r\n02\r\n03\r\n04\r\n05\r\n49\r\n" + kFirst +
         "01\r\n02\r\n03\r\n04\r\n05\r\n50\r\n",
     kHeading + "B.LOT:19: la combinación repite la de la línea 1\n"
                "B.LOT:30: el número 50 está fuera de 1 a 49\n"
                "B.LOT: 5 combinaciones leídas, 4 sin fallos; 1 fallo: 1 número fuera de 1 a 49; 1 aviso: 1 "
                "combinación repetida\n"},
    {"several faults in one combination, in line order", "01\r\n\r\n01\r\n7\r\n99\r\n",
     kHeading +
         "B.LOT:1: la última combinación solo tiene 5 de sus 6 números (líneas 1 a 5)\n"
         "B.LOT:2: línea vacía\n"
         "B.LOT:3: el número 01 ya está en la línea 1 de esta combinación\n"
         "B.LOT:5: el número 99 está fuera de 1 a 49\n"
         "B.LOT: 1 combinación leída, 0 sin fallos; 4 fallos: 1 línea vacía, 1 número fuera de 1 a 49, 1 "
         "número repetido en su combinación, 1 combinación incompleta\n"},
    // The format comes from the first line that holds characters: one fault, not every line after it.
    {"an empty first line before a LEGAL line", "\r\n010203040506\r\n",
     "B.LOT: formato LEGAL (la línea 1 está vacía; la 2 tiene 12 caracteres)\n"
     "B.LOT:1: la línea 1 está vacía\n"
     "B.LOT: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea vacía\n"},
    {"an empty first line before KORVAL lines", "\r\n01\r\n02\r\n03\r\n04\r\n05\r\n",
     "B.LOT: formato KORVAL (la línea 1 está vacía; la 2 tiene 2 caracteres)\n"
     "B.LOT:1: la línea 1 está vacía\n"
     "B.LOT: 1 combinación leída, 0 sin fallos; 1 fallo: 1 línea vacía\n"},
    {"a number written with one digit is shown so", "01\r\n02\r\n03\r\n04\r\n05\r\n0\r\n",
     kHeading + "B.LOT:6: el número 00 está fuera de 1 a 49\n"
                "B.LOT: 1 combinación leída, 0 sin fallos; 1 fallo: 1 número fuera de 1 a 49\n"},
};

// Carries the case as its parameter and nothing else, so the cases share no state and can run
// alone or in any order.
class KorvalFaults : public ::testing::TestWithParam<KorvalCase> {};

TEST_P(KorvalFaults, ListsEachFaultWithItsLine) {
    vexaro::testing::TemporaryFolder folder;
    const KorvalCase& c = GetParam();
    // The file name must match the one in kHeading. The expected status is not in the table:
    // expectOutput takes it from the summary, so the case with repeated combinations and no fault,
    // which says "ningún fallo", asks for 0 despite its 2 warnings.
    expectOutput(checkBytes("B.LOT", c.bytes), c.output);
}

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique, hence testNameOf: "one digit zero" becomes one_digit_zero.
INSTANTIATE_TEST_SUITE_P(Cases, KorvalFaults, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return testNameOf(info.param.name); });

}  // namespace
}  // namespace vexaro::check::testing
