// "vexaro-cli check" as a command: its options, usage errors, unreadable files and exit status.
#include "cli/check_command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_app.h"
#include "tests/check/check_runs.h"
#include "tests/support/files.h"

namespace vexaro::check::testing {
namespace {

using vexaro::testing::TemporaryFolder;
using vexaro::testing::writeFile;

// Six numbers of two digits make a sound LEGAL line; the ten digits below make a malformed one.
const std::string kClean = "010203040506\r\n";
const std::string kFaulty = "0102030405\r\n";

TEST(CheckCommand, StatusZeroOneOrTwo) {
    TemporaryFolder folder;
    writeFile("BIEN.ASC", kClean);
    writeFile("MAL.ASC", kFaulty);
    EXPECT_EQ(runCheck({"BIEN.ASC"}).status, 0);
    EXPECT_EQ(runCheck({"BIEN.ASC", "MAL.ASC"}).status, 1);
    // An unreadable file outranks faults. It stands between a faulty and a sound file, so neither
    // the earlier result nor the later one may replace the 2.
    EXPECT_EQ(runCheck({"MAL.ASC", "FALTA.ASC", "BIEN.ASC"}).status, 2);
}

// The three files that cannot be checked come before the good one, so its report shows that the
// run went on past each of them. Reports and error messages go to separate streams.
TEST(CheckCommand, UnreadableFileIsToldAndTheOthersStillChecked) {
    TemporaryFolder folder;
    writeFile("BIEN.ASC", kClean);
    writeFile("VACIO.ASC", "");
    std::filesystem::create_directory("CARPETA");
    const CheckRun run = runCheck({"FALTA.ASC", "VACIO.ASC", "CARPETA", "BIEN.ASC"});
    EXPECT_EQ(run.out,
              "BIEN.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
              "BIEN.ASC: 1 combinación leída, 1 sin fallos; ningún fallo\n");
    EXPECT_EQ(run.errors,
              "vexaro-cli: No se puede abrir el archivo «FALTA.ASC»: no existe.\n"
              "vexaro-cli: El archivo «VACIO.ASC» está vacío: no contiene ninguna combinación.\n"
              "vexaro-cli: No se puede abrir el archivo «CARPETA»: es una carpeta, no un archivo.\n");
    EXPECT_EQ(run.status, 2);
}

// The file holds one combination in KORVAL layout, a number to a line. Forced to LEGAL, each of
// its six lines counts as a combination of its own with 2 digits instead of 12; forced to KORVAL,
// the same bytes are one combination without faults.
TEST(CheckCommand, FormatOptionOverridesTheFirstLine) {
    TemporaryFolder folder;
    writeFile("B.LOT", "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n");
    const CheckRun run = runCheck({"--format", "legal", "B.LOT"});
    std::string expected = "B.LOT: formato LEGAL (elegido con --format)\n";
    for (int line = 1; line <= 6; ++line) {
        expected += "B.LOT:" + std::to_string(line) + ": la línea tiene 2 cifras en lugar de 12\n";
    }
    expected += "B.LOT: 6 combinaciones leídas, 0 sin fallos; 6 fallos: 6 líneas mal formadas\n";
    EXPECT_EQ(run.out, expected);
    // This also covers the "=" form of the option and a format name in capitals.
    EXPECT_EQ(runCheck({"--format=KORVAL", "B.LOT"}).out,
              "B.LOT: formato KORVAL (elegido con --format)\n"
              "B.LOT: 1 combinación leída, 1 sin fallos; ningún fallo\n");
}

TEST(CheckCommand, OptionsMayFollowTheNamesAndDoubleDashEndsThem) {
    TemporaryFolder folder;
    writeFile("-raro.ASC", kFaulty);
    // Without "--" the leading dash would make the name an option. A limit of 0 lists no fault,
    // yet the summary still counts it.
    const CheckRun run = runCheck({"--max-faults", "0", "--", "-raro.ASC"});
    EXPECT_EQ(run.out,
              "-raro.ASC: formato LEGAL (la primera línea tiene 10 caracteres)\n"
              "-raro.ASC: 1 fallo más sin listar (--max-faults 0)\n"
              "-raro.ASC: 1 combinación leída, 0 sin fallos; 1 fallo: 1 línea mal formada\n");
    writeFile("A.ASC", kClean);
    // The 19 characters compared are the opening of the JSON up to the file's name, enough to show
    // that an option after the name took effect.
    EXPECT_EQ(runCheck({"A.ASC", "--json"}).out.substr(0, 19), "{\"files\":[{\"file\":\"");
}

TEST(CheckCommand, UsageErrors) {
    TemporaryFolder folder;
    writeFile("A.ASC", kClean);
    // A name of spaces counts as empty, and the escape character must come out as the visible text
    // \033, so that it cannot act on the terminal. The value of twenty nines is above the largest
    // 64-bit number, 18446744073709551615, and must be refused rather than wrapped or cut.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{}, "Falta el nombre de algún archivo."},
        {{"--json"}, "Falta el nombre de algún archivo."},
        {{"  ", "A.ASC"}, "Un nombre de archivo está vacío."},
        {{"--fast", "A.ASC"}, "Opción desconocida «--fast»."},
        {{"-x", "A.ASC"}, "Opción desconocida «-x»."},
        {{"--fo\x1b[2Jo", "A.ASC"}, "Opción desconocida «--fo\\033[2Jo»."},
        {{"--format", "asc", "A.ASC"}, "Formato desconocido «asc»: use legal o korval."},
        {{"A.ASC", "--format"}, "Falta el valor de --format."},
        {{"--max-faults", "-1", "A.ASC"},
         "La opción --max-faults necesita un número entero de 0 en adelante, no «-1»."},
        {{"--max-faults=10x", "A.ASC"},
         "La opción --max-faults necesita un número entero de 0 en adelante, no «10x»."},
        {{"--max-faults=", "A.ASC"},
         "La opción --max-faults necesita un número entero de 0 en adelante, no «»."},
        {{"--max-faults", "99999999999999999999", "A.ASC"},
         "La opción --max-faults necesita un número entero de 0 en adelante, no «99999999999999999999»."},
    };
    for (const auto& c : cases) {
        const CheckRun run = runCheck(c.arguments);
        // Several cases also name a readable file; the empty output shows that a usage error stops
        // the command before it reports on one.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.errors,
                  "vexaro-cli: " + c.message + "\nPruebe «vexaro-cli check --help» para ver el uso.\n");
        EXPECT_EQ(run.status, 2);
    }
}

TEST(CheckCommand, HelpInSpanish) {
    const CheckRun run = runCheck({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Uso: vexaro-cli check [OPCIONES] ARCHIVO...");
    // The space after "--json" matters: without it the search would also be satisfied by
    // "--json-lines".
    for (const char* option :
         {"--format legal|korval", "--max-faults N", "--json ", "--json-lines", "--help"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
    // Help wins over the file name before it, although this test writes no such file.
    EXPECT_EQ(runCheck({"A.ASC", "-h"}).out, run.out);
}

TEST(CheckCommand, ReachedThroughTheTool) {
    TemporaryFolder folder;
    writeFile("A.ASC", kClean);
    std::ostringstream out;
    std::ostringstream errors;
    // The first argument picks the command and the rest go to it, so the output must equal that of
    // a direct call.
    EXPECT_EQ(cli::run({"check", "A.ASC"}, out, errors), cli::kExitOk);
    EXPECT_EQ(out.str(), runCheck({"A.ASC"}).out);
}

}  // namespace
}  // namespace vexaro::check::testing
