// split, draw and stats as the command line runs them: whole outputs of small files.
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

#include "cli/cli_app.h"
#include "runtime/input_file.h"
#include "runtime/system_calls.h"
#include "tests/support/failing_calls.h"
#include "tests/support/files.h"

namespace vexaro::cli {
namespace {

using testing::listFolder;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

// One run's exit status and both streams form a single value, so one EXPECT_EQ checks all three. A
// run that prints the right output but also an unexpected message on the error stream, or returns
// another status, fails the same comparison.
struct Result {
    int status;
    std::string out;
    std::string errors;
    // EXPECT_EQ needs this operator. The defaulted form compares every member, so a field added to
    // the struct joins the comparison by itself, but it also has to be added to the printer below,
    // or a mismatch in it would not show in the failure text.
    bool operator==(const Result&) const = default;
};

// GoogleTest finds this operator by argument-dependent lookup, so it has to stay in the same
// namespace as Result. Without it a failed comparison would print the object as raw bytes; with it
// the texts appear with their real line breaks.
std::ostream& operator<<(std::ostream& out, const Result& result) {
    return out << "status " << result.status << "\n--- out:\n"
               << result.out << "--- errors:\n"
               << result.errors;
}

// Calls the command line's entry function inside the test process, with string streams in place of
// the standard ones. File names in the arguments are relative, so each test creates its
// TemporaryFolder before it writes files or calls this.
Result runTool(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream errors;
    const int status = run(arguments, out, errors);
    return {status, out.str(), errors.str()};
}

// Each record is twelve digits, two per number, plus CR LF. The notes at the line ends count
// matches with the draw 3, 11, 19, 27, 38, 45: the fifth line, 03 04 11 19 20 30, shares 03, 11
// and 19, hence 3.
const std::string kDrawFile =
    "031119273845\r\n"   // 6
    "010203040506\r\n"   // 1
    "031119273810\r\n"   // 5 and the complementary
    "031119274901\r\n"   // 4
    "030411192030\r\n"   // 3
    "03111927384x\r\n";  // not valid

TEST(BeyondCommands, DrawListsTheLinesOfThreeHitsOrMoreAndCountsEachClass) {
    TemporaryFolder folder;
    writeFile("Año nuevo.ASC", kDrawFile);
    EXPECT_EQ(
        runTool({"draw", "--numbers", "3,11,19,27,38,45", "--complementary", "10", "Año nuevo.ASC"}),
        (Result{1,
                "Año nuevo.ASC: sorteo 03 11 19 27 38 45 + C 10\n"
                "Año nuevo.ASC:1: 03 11 19 27 38 45: 6 aciertos\n"
                "Año nuevo.ASC:3: 03 11 19 27 38 10: 5 aciertos y el complementario\n"
                "Año nuevo.ASC:4: 03 11 19 27 49 01: 4 aciertos\n"
                "Año nuevo.ASC:5: 03 04 11 19 20 30: 3 aciertos\n"
                "Año nuevo.ASC: 5 combinaciones comprobadas: 1 con 6 aciertos, 1 con 5 aciertos y el "
                "complementario, 0 con 5 aciertos, 1 con 4 aciertos, 1 con 3 aciertos\n"
                "Año nuevo.ASC: 1 combinación no es válida y se ha pasado por alto; la primera, en la línea "
                "6. «vexaro-cli check Año nuevo.ASC» muestra sus fallos.\n",
                ""}));
    // The same five matches without --complementary: the heading has no "+ C" part and the
    // combination falls in the plain class of 5. This run also covers the --numbers=VALUE
    // spelling, the singular wording for one combination, and status 0 when every line is valid.
    writeFile("BIEN.ASC", "031119273801\r\n");
    EXPECT_EQ(runTool({"draw", "--numbers=3,11,19,27,38,45", "BIEN.ASC"}),
              (Result{0,
                      "BIEN.ASC: sorteo 03 11 19 27 38 45\n"
                      "BIEN.ASC:1: 03 11 19 27 38 01: 5 aciertos\n"
                      "BIEN.ASC: 1 combinación comprobada: 0 con 6 aciertos, 0 con 5 aciertos y el "
                      "complementario, 1 con 5 aciertos, 0 con 4 aciertos, 0 con 3 aciertos\n",
                      ""}));
}

// A read that fails part-way, after a first buffer's worth of lines: the hits found in them are
// listed under their file, before the error and before the next file's lines.
TEST(BeyondCommands, DrawListsTheHitsReadBeforeAFailedReadUnderTheirFile) {
    TemporaryFolder folder;
    // The only line to be listed comes first, so it lies in the first buffer. The filler matches
    // only 03 and gives no output, and it is repeated up to at least four buffers so that the
    // failure falls well before the end of the file.
    std::string bytes = "031119273845\r\n";
    while (bytes.size() < 4 * runtime::InputFile::kBufferSize) bytes += "010203040506\r\n";
    writeFile("A.ASC", bytes);
    writeFile("B.ASC", "030411192030\r\n");
    testing::FailingCalls calls;
    bool failed = false;  // once, in A.ASC's third buffer
    // The lambda captures calls and failed by reference, so both must outlive the run. It decides
    // anew before each read whether that read fails.
    calls.beforeRead = [&](int) {
        // The error is raised once two full buffers have been delivered. The order of these two
        // statements matters: readError is worked out from the old value of failed, and only then
        // is failed set. Setting it first would suppress the error altogether; not setting it
        // would let the condition hold again on later reads, B.ASC's among them.
        calls.readError = !failed && calls.bytesRead >= 2 * runtime::InputFile::kBufferSize ? EIO : 0;
        failed = failed || calls.readError != 0;
    };
    std::ostringstream out;
    std::ostringstream errors;
    // Declared outside the block below so that the status is still there for the checks after the
    // replaced calls are gone.
    int status = 0;
    {
        // The block confines the failing calls to this one run. The object is declared after
        // calls, so it is destroyed first and does not refer to a dead object.
        runtime::ScopedSystemCalls scoped(calls);
        status = run({"draw", "--numbers", "3,11,19,27,38,45", "A.ASC", "B.ASC"}, out, errors);
    }
    EXPECT_EQ(status, 1);
    // A.ASC keeps its heading and its hit but has no line of totals, since it was not read to the
    // end. B.ASC has all three, which shows that one file's failure does not stop the next.
    EXPECT_EQ(out.str(),
              "A.ASC: sorteo 03 11 19 27 38 45\n"
              "A.ASC:1: 03 11 19 27 38 45: 6 aciertos\n"
              "B.ASC: sorteo 03 11 19 27 38 45\n"
              "B.ASC:1: 03 04 11 19 20 30: 3 aciertos\n"
              "B.ASC: 1 combinación comprobada: 0 con 6 aciertos, 0 con 5 aciertos y el complementario, 0 "
              "con 5 aciertos, 0 con 4 aciertos, 1 con 3 aciertos\n");
    EXPECT_EQ(errors.str(),
              "vexaro-cli: No se puede leer el archivo «A.ASC»: error de lectura o escritura en el disco.\n");
}

// The missing file is an entry of the same array, with "error" in place of the figures, so the
// document stays well formed; the message goes to the error stream as well and the status is 1.
// The second line matches only 03, so "combinations" is 2 while the counts add up to 1. Without
// --complementary the draw's field is null.
TEST(BeyondCommands, DrawJsonIsOneDocument) {
    TemporaryFolder folder;
    writeFile("A.ASC", "031119273845\r\n010203040506\r\n");
    EXPECT_EQ(
        runTool({"draw", "--numbers", "3,11,19,27,38,45", "--json", "A.ASC", "FALTA.ASC"}),
        (Result{
            1,
            "{\"files\":[\n"
            "{\"file\":\"A.ASC\",\"draw\":[3,11,19,27,38,45],\"complementary\":null,\"hits\":[\n"
            "{\"line\":1,\"combination\":[3,11,19,27,38,45],\"hits\":6,\"complementary\":false}],"
            "\"format\":\"LEGAL\",\"combinations\":2,\"counts\":{\"6\":1,\"5+C\":0,\"5\":0,\"4\":0,\"3\":0},"
            "\"invalid\":0,\"firstInvalidLine\":null},\n"
            "{\"file\":\"FALTA.ASC\",\"error\":\"No se puede abrir el archivo «FALTA.ASC»: no existe.\"}\n"
            "]}\n",
            "vexaro-cli: No se puede abrir el archivo «FALTA.ASC»: no existe.\n"}));
}

// "<" and ">" cannot be in a Windows name; "&" can, and the page escapes it as the check's report does.
TEST(BeyondCommands, DrawHtmlIsAPageWithTheNameEscaped) {
    TemporaryFolder folder;
    writeFile("Año & Cía.ASC", "031119273845\r\n");
    // Kept in a variable because the page is compared again at the end with the one written
    // through --output.
    const Result result = runTool({"draw", "--numbers", "3,11,19,27,38,45", "--html", "Año & Cía.ASC"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(
        result.out,
        "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n<title>Sorteo en "
        "Año &amp; Cía.ASC</title>\n<style>"
        "body{font-family:sans-serif;margin:2em;color:#000;background:#fff}"
        "h1{font-size:1.4em}h2{font-size:1.1em;margin-top:1.5em}"
        "table{border-collapse:collapse}th,td{border:1px solid #888;padding:.2em .6em;text-align:left}"
        "td.n{text-align:right}tr.premio td{font-weight:bold}</style>\n</head>\n<body>\n"
        "<h1>Sorteo en Año &amp; Cía.ASC</h1>\n<table class=\"archivo\">\n"
        "<tr><th>Archivo</th><td>Año &amp; Cía.ASC</td></tr>\n<tr><th>Formato</th><td>LEGAL</td></tr>\n"
        "<tr><th>Sorteo</th><td>03 11 19 27 38 45</td></tr>\n</table>\n<h2>Resumen</h2>\n"
        "<table class=\"resumen\">\n<tr><th>Combinaciones comprobadas</th><td class=\"n\">1</td></tr>\n"
        "<tr><th>6 aciertos</th><td class=\"n\">1</td></tr>\n"
        "<tr><th>5 aciertos y el complementario</th><td class=\"n\">0</td></tr>\n"
        "<tr><th>5 aciertos</th><td class=\"n\">0</td></tr>\n"
        "<tr><th>4 aciertos</th><td class=\"n\">0</td></tr>\n"
        "<tr><th>3 aciertos</th><td class=\"n\">0</td></tr>\n</table>\n"
        "<h2>Combinaciones con 3 aciertos o más</h2>\n<table class=\"aciertos\">\n"
        "<tr><th>Línea</th><th>Combinación</th><th>Aciertos</th></tr>\n"
        "<tr class=\"premio\"><td class=\"n\">1</td><td>03 11 19 27 38 45</td><td>6 aciertos</td></tr>\n"
        "</table>\n</body>\n</html>\n");
    // --output writes the same page to a file.
    EXPECT_EQ(runTool({"draw", "--numbers", "3,11,19,27,38,45", "--html", "--output", "SORTEO.html",
                       "Año & Cía.ASC"}),
              (Result{0, "", ""}));
    // The run with --output printed nothing, so the page must be in the file, byte for byte as it
    // was on standard output.
    EXPECT_EQ(readFile("SORTEO.html"), result.out);
}

TEST(BeyondCommands, APageNeverReplacesTheFileItIsAbout) {
    TemporaryFolder folder;
    const std::string bytes = "031119273845\r\n";
    writeFile("A.ASC", bytes);
    // The third run names the input as ./A.ASC, so comparing the two names as text would not be
    // enough to notice that they are the same file.
    const std::vector<std::vector<std::string>> runs = {
        {"draw", "--numbers", "3,11,19,27,38,45", "--html", "--output", "A.ASC", "A.ASC"},
        {"stats", "--html", "--output", "A.ASC", "A.ASC"},
        {"stats", "--html", "--output=./A.ASC", "A.ASC"},
    };
    for (const auto& arguments : runs) {
        // Picks the spelling the message must quote. The last argument is the input, and the one
        // before it is either the separate value "A.ASC" or, in the third run, the whole
        // "--output=./A.ASC", which differs and selects "./A.ASC". Each run needs at least two
        // arguments for this index to be valid.
        const std::string output = arguments.end()[-2] == "A.ASC" ? "A.ASC" : "./A.ASC";
        EXPECT_EQ(runTool(arguments),
                  (Result{1, "",
                          "vexaro-cli: El archivo de salida «" + output +
                              "» es el mismo archivo que se lee, «A.ASC», que nunca se modifica: elija otro "
                              "nombre con --output. No se ha escrito ningún archivo.\n"}))
            << arguments.front();
        EXPECT_EQ(readFile("A.ASC"), bytes) << arguments.front();
    }
    // A refused run must not leave a partial or temporary file beside the input either.
    EXPECT_EQ(listFolder(), "A.ASC\n");
}

TEST(BeyondCommands, AWrongDrawOrCommandLineIsAUsageError) {
    TemporaryFolder folder;
    writeFile("A.ASC", "031119273845\r\n");
    // Each error holds only the part of the message that varies; the loop adds the program's name
    // before it and the closing words after it. A new case must therefore end at the command's
    // --help hint.
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"draw", "A.ASC"},
         "Falta --numbers con los seis números del sorteo.\nPruebe «vexaro-cli draw --help»"},
        {{"draw", "--numbers", "3,11,19,27,38", "A.ASC"},
         "El sorteo tiene 5 números: escriba seis, separados por comas.\nPruebe «vexaro-cli draw --help»"},
        {{"draw", "--numbers", "3,11,19,27,38,45", "--complementary", "45", "A.ASC"},
         "El complementario 45 es uno de los seis números del sorteo.\nPruebe «vexaro-cli draw --help»"},
        {{"draw", "--numbers", "3,11,19,27,38,45"},
         "Falta el nombre de algún archivo.\nPruebe «vexaro-cli draw --help»"},
        {{"draw", "--numbers", "3,11,19,27,38,45", "--html", "--json", "A.ASC"},
         "Las opciones --html y --json no van juntas.\nPruebe «vexaro-cli draw --help»"},
        {{"stats", "--html", "A.ASC", "A.ASC"},
         "La opción --html escribe la página de un solo archivo.\nPruebe «vexaro-cli stats --help»"},
        {{"stats", "--output", "X.html", "A.ASC"},
         "La opción --output solo vale con --html.\nPruebe «vexaro-cli stats --help»"},
        {{"stats", "--max", "3", "A.ASC"},
         "La opción --max solo vale para split.\nPruebe «vexaro-cli stats --help»"},
        {{"split", "A.ASC"},
         "Falta --max N, las combinaciones de cada parte.\nPruebe «vexaro-cli split --help»"},
        {{"split", "--max", "0", "A.ASC"},
         "La opción --max necesita un número entero de 1 en adelante, no «0».\nPruebe «vexaro-cli split "
         "--help»"},
        // "A.ASC" is the value of --max, as any option's next argument is.
        {{"split", "--max", "A.ASC"}, "Falta el nombre de algún archivo.\nPruebe «vexaro-cli split --help»"},
        {{"split", "--max", "x", "A.ASC"},
         "La opción --max necesita un número entero de 1 en adelante, no «x».\nPruebe «vexaro-cli split "
         "--help»"},
        {{"split", "A.ASC", "--max"}, "Falta el valor de --max.\nPruebe «vexaro-cli split --help»"},
        {{"split", "--max", "-3", "A.ASC"},
         "La opción --max necesita un número entero de 1 en adelante, no «-3».\nPruebe «vexaro-cli split "
         "--help»"},
        {{"split", "--max", "8"}, "Falta el nombre de algún archivo.\nPruebe «vexaro-cli split --help»"},
    };
    for (const auto& c : cases) {
        // Status 2 marks a wrong command line, as opposed to the 1 of a file that cannot be
        // handled, and standard output stays empty.
        EXPECT_EQ(runTool(c.arguments),
                  (Result{2, "", "vexaro-cli: " + std::string(c.error) + " para ver el uso.\n"}))
            << c.arguments.front() << " " << c.arguments.back();
    }
    // None of the cases may create anything, neither X.html nor a part of A.ASC.
    EXPECT_EQ(listFolder(), "A.ASC\n");
}

TEST(BeyondCommands, SplitPrintsThePartsItWrites) {
    TemporaryFolder folder;
    std::string bytes;
    // Writes 17 different combinations, with the last number running from 06 to 22. The two
    // divisions keep the leading zero: 6 gives "0" and "6", 12 gives "1" and "2". With 8 per part
    // that makes parts of 8, 8 and 1, so a short last part is covered.
    for (int last = 6; last < 23; ++last)
        bytes += "0102030405" + std::to_string(last / 10) + std::to_string(last % 10) + "\r\n";
    writeFile("Año nuevo.ASC", bytes);
    EXPECT_EQ(runTool({"split", "--max", "8", "Año nuevo.ASC"}),
              (Result{0, "Año nuevo.parte01.ASC\nAño nuevo.parte02.ASC\nAño nuevo.parte03.ASC\n", ""}));
    // A record takes 14 bytes, twelve digits and CR LF, so the first part is bytes 0 to 111, the
    // second 112 to 223 and the third the last 14. As every line differs, a lost, repeated or
    // misplaced one would show.
    EXPECT_EQ(readFile("Año nuevo.parte01.ASC"), bytes.substr(0, std::size_t{8} * 14));
    EXPECT_EQ(readFile("Año nuevo.parte02.ASC"), bytes.substr(std::size_t{8} * 14, std::size_t{8} * 14));
    EXPECT_EQ(readFile("Año nuevo.parte03.ASC"), bytes.substr(std::size_t{16} * 14));
}

TEST(BeyondCommands, SplitRefusesAFaultyFileUnlessForced) {
    TemporaryFolder folder;
    // The fault is in the middle line: 50 is above 49 and begins at column 11, where the sixth
    // number stands. Three lines with --max 2 would give two parts.
    const std::string bytes = "031119273845\r\n010203040550\r\n070809101112\r\n";
    writeFile("A.ASC", bytes);
    EXPECT_EQ(
        runTool({"split", "--max", "2", "A.ASC"}),
        (Result{1, "",
                "vexaro-cli: El archivo «A.ASC» tiene 1 fallo y la administración puede rechazar sus partes; "
                "el primero, en la línea 2: el número 50 de la columna 11 está fuera de 1 a 49. «vexaro-cli "
                "check A.ASC» los muestra todos; con --force se divide de todos modos. No se ha escrito "
                "ninguna parte.\n"}));
    EXPECT_EQ(listFolder(), "A.ASC\n");
    // With --force the same file is split with status 0 and no warning on the error stream.
    EXPECT_EQ(runTool({"split", "--force", "--max", "2", "A.ASC"}),
              (Result{0, "A.parte01.ASC\nA.parte02.ASC\n", ""}));
    // Joined in order, the parts give back the original bytes, the faulty line included: forcing
    // neither drops nor corrects it.
    EXPECT_EQ(readFile("A.parte01.ASC") + readFile("A.parte02.ASC"), bytes);
    // A missing file and a pipe are refused as the conversions refuse them; the next file goes on.
    writeFile("B.LOT", "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
    // B.LOT has one number per line, so its six lines are one combination, and the single part is
    // still numbered 01. The missing file sets the status to 1 without keeping B.LOT from being
    // split.
    EXPECT_EQ(
        runTool({"split", "--max", "1", "FALTA.LOT", "B.LOT"}),
        (Result{1, "B.parte01.LOT\n", "vexaro-cli: No se puede abrir el archivo «FALTA.LOT»: no existe.\n"}));
}

TEST(BeyondCommands, StatsShowsTheNumbersNeverDrawn) {
    TemporaryFolder folder;
    // Two combinations of six lines each. 1 to 6 add up to 21, with 3 evens and all low; 44 to 48
    // and 06 add up to 236, with 4 evens and only 06 low. The mean is 257 / 2 = 128,50, and 06 is
    // the one number that appears twice.
    writeFile("A.LOT", "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n44\r\n45\r\n46\r\n47\r\n48\r\n06\r\n");
    // Rows with a count of zero are printed too. The sums run from 21, which is 1 + 2 + 3 + 4 + 5
    // + 6, to 279, which is 44 + 45 + 46 + 47 + 48 + 49, so the first range has nine values and
    // the others ten.
    EXPECT_EQ(
        runTool({"stats", "A.LOT"}),
        (Result{0,
                "A.LOT: 2 combinaciones en el formato KORVAL\n"
                "Veces que sale cada número:\n"
                "  01: 1   02: 1   03: 1   04: 1   05: 1   06: 2   07: 0\n"
                "  08: 0   09: 0   10: 0   11: 0   12: 0   13: 0   14: 0\n"
                "  15: 0   16: 0   17: 0   18: 0   19: 0   20: 0   21: 0\n"
                "  22: 0   23: 0   24: 0   25: 0   26: 0   27: 0   28: 0\n"
                "  29: 0   30: 0   31: 0   32: 0   33: 0   34: 0   35: 0\n"
                "  36: 0   37: 0   38: 0   39: 0   40: 0   41: 0   42: 0\n"
                "  43: 0   44: 1   45: 1   46: 1   47: 1   48: 1   49: 0\n"
                "Números que no salen nunca: 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 "
                "27 28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 49\n"
                "Pares e impares:\n"
                "  6 pares y 0 impares: 0\n"
                "  5 pares y 1 impar: 0\n"
                "  4 pares y 2 impares: 1\n"
                "  3 pares y 3 impares: 1\n"
                "  2 pares y 4 impares: 0\n"
                "  1 par y 5 impares: 0\n"
                "  0 pares y 6 impares: 0\n"
                "Bajos (1 a 24) y altos (25 a 49):\n"
                "  6 bajos y 0 altos: 1\n"
                "  5 bajos y 1 alto: 0\n"
                "  4 bajos y 2 altos: 0\n"
                "  3 bajos y 3 altos: 0\n"
                "  2 bajos y 4 altos: 0\n"
                "  1 bajo y 5 altos: 1\n"
                "  0 bajos y 6 altos: 0\n"
                "Sumas: de 21 a 236, media 128,50\n"
                "  21 a 29: 1\n  30 a 39: 0\n  40 a 49: 0\n  50 a 59: 0\n  60 a 69: 0\n  70 a 79: 0\n"
                "  80 a 89: 0\n  90 a 99: 0\n  100 a 109: 0\n  110 a 119: 0\n  120 a 129: 0\n"
                "  130 a 139: 0\n  140 a 149: 0\n  150 a 159: 0\n  160 a 169: 0\n  170 a 179: 0\n"
                "  180 a 189: 0\n  190 a 199: 0\n  200 a 209: 0\n  210 a 219: 0\n  220 a 229: 0\n"
                "  230 a 239: 1\n  240 a 249: 0\n  250 a 259: 0\n  260 a 269: 0\n  270 a 279: 0\n",
                ""}));
}

TEST(BeyondCommands, StatsJsonHoldsEveryFigure) {
    TemporaryFolder folder;
    writeFile("A.ASC", "010203040506\r\n");
    // The position gives the meaning in the arrays: frequency starts at number 1, while evens and
    // lows are indexed by how many there are, so 3 evens set the fourth entry and 6 lows the
    // seventh. The mean is an integer in hundredths, 2100 for 21,00. Unlike the text listing, the
    // sums' counts hold just the sum that occurs, not the empty ranges.
    EXPECT_EQ(
        runTool({"stats", "--json", "A.ASC"}),
        (Result{0,
                "{\"files\":[\n{\"file\":\"A.ASC\",\"format\":\"LEGAL\",\"combinations\":1,\"frequency\":"
                "[1,1,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                "0,0,0,0],\"unseen\":[7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,"
                "31,32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49],\"evens\":[0,0,0,1,0,0,0],"
                "\"lows\":[0,0,0,0,0,0,1],\"sums\":{\"lowest\":21,\"highest\":21,\"meanHundredths\":2100,"
                "\"counts\":{\"21\":1}},\"invalid\":0,\"firstInvalidLine\":null}\n]}\n",
                ""}));
}

}  // namespace
}  // namespace vexaro::cli
