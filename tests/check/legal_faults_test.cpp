// Each fault of a LEGAL file, on a fixture of a few lines, with the whole output expected: the
// line's own faults, and what the file's bytes show (the mark, line ends, UTF-16, empty first
// lines), each named once.
#include <gtest/gtest.h>

#include <cctype>

#include "tests/check/check_runs.h"
#include "tests/support/files.h"

namespace vexaro::check::testing {
namespace {

using namespace std::string_literals;  // fixtures that hold zero bytes

// Checks the plain text report for LEGAL files with one table of cases and one test body. Each
// case pairs the bytes of a small file with the complete output expected for it, from the format
// line to the closing summary. The table feeds a parameterized suite: for each row the test opens
// a fresh temporary folder, has the bytes checked as A.ASC and compares the text. Because the
// whole output is compared, a finding too many, or one out of place, fails a case just as a
// missing one does.
struct LegalCase {
    // Becomes part of the test's name through testNameOf. GoogleTest accepts only letters, digits
    // and underscores there and refuses duplicates, so two rows must still differ once their
    // spaces and commas have been dealt with.
    const char* name;
    // A std::string, since the UTF-16 rows hold zero bytes: their literals end in the s suffix,
    // which keeps the full length where a plain literal would stop at the first zero. Many
    // literals are cut after a hexadecimal escape because a digit following it would be taken into
    // the escape, so "0\x00" and "1\x00" must stay separate pieces. The same goes for the byte
    // order mark ahead of 01.
    std::string bytes;
    std::string output;
};

const LegalCase kCases[] = {
    {"clean", "010203040506\r\n070809101112\r\n",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC: 2 combinaciones leídas, 2 sin fallos; ningún fallo\n"},
    {"too few digits", "010203040506\r\n0102030405\r\n",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC:2: la línea tiene 10 cifras en lugar de 12\n"
     "A.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"too many digits", "010203040506\r\n0102030405060\r\n",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC:2: la línea tiene 13 cifras en lugar de 12\n"
     "A.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"a letter", "010203040506\r\n01020304050x\r\n",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC:2: la línea tiene 12 caracteres, pero en la columna 12 hay «x», que no es una cifra\n"
     "A.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"a sign first", "010203040506\r\n+01020304050\r\n",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC:2: la línea tiene 12 caracteres, pero en la columna 1 hay «+», que no es una cifra\n"
     "A.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"numbers apart", "010203040506\r\n01 02 03 04 05 06\r\n",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC:2: la línea tiene 17 caracteres en lugar de 12 cifras, y en la columna 3 hay un espacio, que no "
     "es una cifra\n"
     "A.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"a tab", "010203040506\r\n0102\t030405060\r\n",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC:2: la línea tiene 14 caracteres en lugar de 12 cifras, y en la columna 5 hay un tabulador, que "
     "no es una cifra\n"
     "A.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"a byte beyond ASCII, named as the UTF-8 character it begins", "010203040506\r\n01020304050\xC3\xB1\r\n",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC:2: la línea tiene 13 caracteres en lugar de 12 cifras, y en la columna 12 hay «ñ» (0xC3 0xB1), "
     "que no es una cifra\n"
     "A.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"a Latin-1 byte, named as the character it stands for", "010203040506\r\n01020304050\xF1\r\n",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC:2: la línea tiene 12 caracteres, pero en la columna 12 hay «ñ» (0xF1), que no es una cifra\n"
     "A.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"a control byte by its code", "010203040506\r\n01020304050\x01\r\n",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC:2: la línea tiene 12 caracteres, pero en la columna 12 hay un byte 0x01, que no es una cifra\n"
     "A.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"an empty line", "010203040506\r\n\r\n070809101112\r\n",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC:2: línea vacía\n"
     "A.ASC: 3 combinaciones leídas, 2 sin fallos; 1 fallo: 1 línea vacía\n"},
    {"numbers out of range", "010203040506\r\n000203040550\r\n",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC:2: el número 00 de la columna 1 está fuera de 1 a 49\n"
     "A.ASC:2: el número 50 de la columna 11 está fuera de 1 a 49\n"
     "A.ASC: 2 combinaciones leídas, 1 sin fallos; 2 fallos: 2 números fuera de 1 a 49\n"},
    {"numbers repeated", "010203040506\r\n070809070910\r\n",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC:2: el número 07 de la columna 7 repite el de la columna 1\n"
     "A.ASC:2: el número 09 de la columna 9 repite el de la columna 5\n"
     "A.ASC: 2 combinaciones leídas, 1 sin fallos; 2 fallos: 2 números repetidos en su combinación\n"},
    {"combination repeated in another order and on the next line",
     "010203040506\r\n060504030201\r\n010203040506\r\n070809101112\r\n",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC:2: la combinación repite la de la línea 1\n"
     "A.ASC:3: la combinación repite la de la línea 1\n"
     "A.ASC:2: nota: 1 combinación no tiene sus números en orden ascendente; la primera, en esta línea\n"
     "A.ASC: 4 combinaciones leídas, 4 sin fallos; ningún fallo; 2 avisos: 2 combinaciones repetidas\n"},
    {"lines in order, one again and one past 49",
     "010203040506\r\n010203040507\r\n010203040549\r\n010203040507\r\n010203040550\r\n010203040508\r\n",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC:4: la combinación repite la de la línea 2\n"
     "A.ASC:5: el número 50 de la columna 11 está fuera de 1 a 49\n"
     "A.ASC: 6 combinaciones leídas, 5 sin fallos; 1 fallo: 1 número fuera de 1 a 49; 1 aviso: 1 combinación "
     "repetida\n"},
    {"a first line longer than the verification looks at",
     "7777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777777\r"
     "\n010203040506\r\n",
     "A.ASC: formato LEGAL (la primera línea tiene más de 64 caracteres)\n"
     "A.ASC:1: la línea tiene 100 cifras en lugar de 12\n"
     "A.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"a faulty first line", "0102030405\r\n010203040506\r\n",
     "A.ASC: formato LEGAL (la primera línea tiene 10 caracteres)\n"
     "A.ASC:1: la línea tiene 10 cifras en lugar de 12\n"
     "A.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea mal formada\n"},
    {"a byte order mark, set aside and named once",
     "\xEF\xBB\xBF"
     "010203040506\r\n070809101112\r\n",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC:1: el archivo empieza con la marca de orden de bytes UTF-8 (EF BB BF), que la administración lee "
     "como parte de la primera combinación: guárdelo como ANSI o como UTF-8 sin BOM\n"
     "A.ASC: 2 combinaciones leídas, 2 sin fallos; 1 fallo: 1 marca de orden de bytes\n"},
    {"LF only, named once at the first line", "010203040506\n070809101112\n131415161718\n",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC:1: la línea termina en LF solo, no en CR LF como el formato LEGAL pide en todas las líneas\n"
     "A.ASC: 3 combinaciones leídas, 3 sin fallos; 1 fallo: 1 fin de línea que no es CR LF\n"},
    {"CR only, the last CR at the very end", "010203040506\r070809101112\r",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC:1: la línea termina en CR solo, no en CR LF como el formato LEGAL pide en todas las líneas\n"
     "A.ASC: 2 combinaciones leídas, 2 sin fallos; 1 fallo: 1 fin de línea que no es CR LF\n"},
    {"mixed, named at the first line that is not CR LF",
     "010203040506\r\n070809101112\n131415161718\r192021222324\r\n",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC:2: la línea termina en LF solo, no en CR LF como el formato LEGAL pide en todas las líneas\n"
     "A.ASC: 4 combinaciones leídas, 4 sin fallos; 1 fallo: 1 fin de línea que no es CR LF\n"},
    {"no CR LF after the last line", "010203040506\r\n070809101112",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC:2: la última línea no termina en CR LF, como el formato LEGAL pide en todas las líneas\n"
     "A.ASC: 2 combinaciones leídas, 2 sin fallos; 1 fallo: 1 última línea sin CR LF\n"},
    {"LF only and no final line end", "010203040506\n070809101112",
     "A.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
     "A.ASC:1: la línea termina en LF solo, no en CR LF como el formato LEGAL pide en todas las líneas\n"
     "A.ASC:2: la última línea no termina en CR LF, como el formato LEGAL pide en todas las líneas\n"
     "A.ASC: 2 combinaciones leídas, 2 sin fallos; 2 fallos: 1 fin de línea que no es CR LF, 1 última línea "
     "sin CR LF\n"},
    {"an empty first line, named once", "\r\n010203040506\r\n070809101112\r\n",
     "A.ASC: formato LEGAL (la línea 1 está vacía; la 2 tiene 12 caracteres)\n"
     "A.ASC:1: la línea 1 está vacía\n"
     "A.ASC: 3 combinaciones leídas, 2 sin fallos; 1 fallo: 1 línea vacía\n"},
    {"two empty first lines", "\r\n\r\n010203040506\r\n",
     "A.ASC: formato LEGAL (las líneas 1 y 2 están vacías; la 3 tiene 12 caracteres)\n"
     "A.ASC:1: la línea 1 está vacía\n"
     "A.ASC:2: línea vacía\n"
     "A.ASC: 3 combinaciones leídas, 1 sin fallos; 2 fallos: 2 líneas vacías\n"},
    {"three empty first lines", "\r\n\r\n\r\n010203040506\r\n",
     "A.ASC: formato LEGAL (las líneas 1 a 3 están vacías; la 4 tiene 12 caracteres)\n"
     "A.ASC:1: la línea 1 está vacía\n"
     "A.ASC:2: línea vacía\n"
     "A.ASC:3: línea vacía\n"
     "A.ASC: 4 combinaciones leídas, 1 sin fallos; 3 fallos: 3 líneas vacías\n"},
    {"an empty first line and a KORVAL file", "\r\n01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n",
     "A.ASC: formato KORVAL (la línea 1 está vacía; la 2 tiene 2 caracteres)\n"
     "A.ASC:1: la línea 1 está vacía\n"
     "A.ASC:7: la última combinación solo tiene 1 de sus 6 números (línea 7)\n"
     "A.ASC: 2 combinaciones leídas, 0 sin fallos; 2 fallos: 1 línea vacía, 1 combinación incompleta\n"},
    {"UTF-16 with its mark, named once",
     "\xFF\xFE"
     "0\x00"
     "1\x00"
     "0\x00"
     "2\x00"
     "0\x00"
     "3\x00"
     "0\x00"
     "4\x00"
     "0\x00"
     "5\x00"
     "0\x00"
     "6\x00\r\x00\n\x00"
     "0\x00"
     "7\x00"
     "0\x00"
     "8\x00"
     "0\x00"
     "9\x00"
     "1\x00"
     "0\x00"
     "1\x00"
     "1\x00"
     "1\x00"
     "2\x00\r\x00\n\x00"s,
     "A.ASC: formato LEGAL (la primera línea tiene 26 caracteres)\n"
     "A.ASC:1: el archivo está en UTF-16 («Unicode» en el Bloc de notas), no en texto de un byte por "
     "carácter: guárdelo como ANSI o UTF-8\n"
     "A.ASC: 0 combinaciones leídas, 0 sin fallos; 1 fallo: 1 archivo en UTF-16\n"},
    {"UTF-16 big-endian",
     "\xFE\xFF\x00"
     "0\x00"
     "1\x00"
     "0\x00"
     "2\x00"
     "0\x00"
     "3\x00"
     "0\x00"
     "4\x00"
     "0\x00"
     "5\x00"
     "0\x00"
     "6\x00\r\x00\n"s,
     "A.ASC: formato LEGAL (la primera línea tiene 27 caracteres)\n"
     "A.ASC:1: el archivo está en UTF-16 («Unicode» en el Bloc de notas), no en texto de un byte por "
     "carácter: guárdelo como ANSI o UTF-8\n"
     "A.ASC: 0 combinaciones leídas, 0 sin fallos; 1 fallo: 1 archivo en UTF-16\n"},
    {"UTF-16 without a mark",
     "0\x00"
     "1\x00"
     "0\x00"
     "2\x00"
     "0\x00"
     "3\x00"
     "0\x00"
     "4\x00"
     "0\x00"
     "5\x00"
     "0\x00"
     "6\x00\r\x00\n\x00"
     "0\x00"
     "7\x00"
     "0\x00"
     "8\x00"
     "0\x00"
     "9\x00"
     "1\x00"
     "0\x00"
     "1\x00"
     "1\x00"
     "1\x00"
     "2\x00\r\x00\n\x00"s,
     "A.ASC: formato LEGAL (la primera línea tiene 24 caracteres)\n"
     "A.ASC:1: el archivo está en UTF-16 («Unicode» en el Bloc de notas), no en texto de un byte por "
     "carácter: guárdelo como ANSI o UTF-8\n"
     "A.ASC: 0 combinaciones leídas, 0 sin fallos; 1 fallo: 1 archivo en UTF-16\n"},

};

// Has no members because the cases share no state; it only ties the suite's name to LegalCase, so
// that GetParam returns a row of the table.
class LegalFaults : public ::testing::TestWithParam<LegalCase> {};

// Runs once per row, and a row that fails does not keep the others from running. What a row proves
// often lies in what its output leaves out: a first line of a hundred 7s gives a single fault for
// its length and none for 77 being out of range or repeated, so a line with a bad layout is not
// searched for faulty numbers. Likewise a UTF-16 file gives one fault and 0 combinations read, not
// a fault for each of its lines.
TEST_P(LegalFaults, ListsEachFaultWithItsLine) {
    // Must exist before the file is written and last until the output has been compared. Each row
    // gets its own, as all of them use the same file name.
    vexaro::testing::TemporaryFolder folder;
    const LegalCase& c = GetParam();
    // The name is fixed, since the expected lines begin with A.ASC. It does not settle the format,
    // which follows from the first line that is not empty: the row whose second line has 2
    // characters is reported as KORVAL in spite of the extension. No option is passed, so this is
    // the check's default text output and the format is left to be detected.
    expectOutput(checkBytes("A.ASC", c.bytes), c.output);
}

// A row added to kCases becomes a test without any change here. The lambda gives each test a
// readable name in place of the index GoogleTest would use, so a failing case can be found in the
// table, or run alone with a filter, by its description. The suite's tests are listed under
// Cases/LegalFaults.
INSTANTIATE_TEST_SUITE_P(Cases, LegalFaults, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return testNameOf(info.param.name); });

}  // namespace
}  // namespace vexaro::check::testing
