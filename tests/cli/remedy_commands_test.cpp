// vexaro-cli fix and import as a user runs them: the whole output, the errors, the files written
// and the exit status.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_app.h"
#include "tests/support/files.h"

namespace vexaro::cli {
namespace {

using testing::listFolder;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

// Drives the command-line entry point inside the test process and checks what `fix` and `import`
// print, return and leave on disk. Each test first creates a TemporaryFolder, then writes its
// input files and runs the tool by bare file names. `tool` gathers one run's status and both
// output streams into a ToolRun, which the test compares with exact Spanish text. Status 0 goes
// with nothing refused, 1 with a line or file refused, and 2 with bad usage.
struct ToolRun {
    int status;
    std::string out;
    std::string errors;
};

// The list starts at the command, with no program name before it. Both streams are new on every
// call, so a test can run the tool twice without mixing the outputs.
ToolRun tool(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream errors;
    const int status = run(arguments, out, errors);
    return {status, out.str(), errors.str()};
}

TEST(FixCommand, ACleanFileIsCopiedExactlyWithStatusZero) {
    TemporaryFolder folder;
    // One number per line, unpadded and ending in LF, so the expected output shows both changes: 5
    // becomes 05 and each ending becomes CRLF.
    writeFile("Año nuevo.LOT", "5\n12\n23\n31\n40\n49\n");
    const ToolRun run = tool({"fix", "Año nuevo.LOT"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Año nuevo.corregido.LOT\n");
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(readFile("Año nuevo.corregido.LOT"), "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
    // With nothing set aside there must be no `rechazadas` file, not even an empty one.
    EXPECT_EQ(listFolder(), "Año nuevo.LOT\nAño nuevo.corregido.LOT\n");
}

TEST(FixCommand, WhatIsSetAsideIsListedWithStatusOne) {
    TemporaryFolder folder;
    writeFile("SORTEO.ASC", "031119273845\r\n010203040550\r\n031119273845\r\n");
    const ToolRun run = tool({"fix", "SORTEO.ASC"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "SORTEO.corregido.ASC\nSORTEO.rechazadas.txt\n");
    EXPECT_EQ(run.errors,
              "vexaro-cli: SORTEO.ASC: 1 combinación apartada en SORTEO.rechazadas.txt; 2 combinaciones "
              "copiadas.\n");
    EXPECT_EQ(readFile("SORTEO.corregido.ASC"), "031119273845\r\n031119273845\r\n");
    EXPECT_EQ(readFile("SORTEO.rechazadas.txt"),
              "línea 2: «010203040550»: el número 50 de la columna 11 está fuera de 1 a 49\r\n");

    // Runs over the first run's results without deleting them: both files must hold this run's
    // lines alone, not be added to.
    const ToolRun unique = tool({"fix", "--sin-repetidas", "SORTEO.ASC"});
    EXPECT_EQ(unique.status, 1);
    EXPECT_EQ(readFile("SORTEO.corregido.ASC"), "031119273845\r\n");
    EXPECT_EQ(readFile("SORTEO.rechazadas.txt"),
              "línea 2: «010203040550»: el número 50 de la columna 11 está fuera de 1 a 49\r\n"
              "línea 3: «031119273845»: la combinación repite la de la línea 1\r\n");
}

TEST(FixCommand, AFileThatFailsIsToldAndTheOthersAreDone) {
    TemporaryFolder folder;
    writeFile("B.ASC", "031119273845\r\n");
    writeFile("VACIO.ASC", "");
    // The missing and the empty file come before the good one, so B.ASC is converted only if the
    // run carries on after each failure.
    const ToolRun run = tool({"fix", "NADA.ASC", "VACIO.ASC", "B.ASC"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "B.corregido.ASC\n");
    EXPECT_NE(run.errors.find("vexaro-cli: "), std::string::npos);
    EXPECT_NE(run.errors.find("«NADA.ASC»"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(
                  "vexaro-cli: El archivo «VACIO.ASC» no contiene ninguna combinación: no se ha escrito "
                  "ningún archivo.\n"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(listFolder(), "B.ASC\nB.corregido.ASC\nVACIO.ASC\n");
}

TEST(RemedyCommands, UsageErrorsExitTwoAndWriteNothing) {
    TemporaryFolder folder;
    writeFile("B.ASC", "031119273845\r\n");
    // B.ASC exists and is sound, so these cases fail on their arguments alone. A name made of one
    // space counts as empty.
    const struct {
        std::vector<std::string> arguments;
        std::string errors;
    } cases[] = {
        {{"fix"},
         "vexaro-cli: Falta el nombre de algún archivo.\nPruebe «vexaro-cli fix --help» para ver el uso.\n"},
        {{"fix", "--force", "B.ASC"},
         "vexaro-cli: La opción --force solo vale para to-legal, to-korval, convert, split y import.\nPruebe "
         "«vexaro-cli fix --help» para ver el uso.\n"},
        {{"import", "--sin-repetidas", "B.ASC"},
         "vexaro-cli: La opción --sin-repetidas solo vale para fix.\nPruebe «vexaro-cli import --help» para "
         "ver el uso.\n"},
        {{"import", " "},
         "vexaro-cli: Un nombre de archivo está vacío.\nPruebe «vexaro-cli import --help» para ver el "
         "uso.\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = tool(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.errors, c.errors);
    }
    EXPECT_EQ(listFolder(), "B.ASC\n");
    const ToolRun help = tool({"fix", "--help"});
    EXPECT_EQ(help.status, 0);
    // `rfind` with position 0 can match only at the start, so this checks a prefix.
    EXPECT_EQ(help.out.rfind("Uso: vexaro-cli fix [--sin-repetidas] [--] ARCHIVO...\n", 0), 0u);
    EXPECT_NE(tool({"--help"}).out.find("  fix ARCHIVO...  "), std::string::npos);
}

TEST(ImportCommand, WritesLegalOrNothingAndListsTheRefusedLines) {
    TemporaryFolder folder;
    writeFile("jugadas.txt", "3-11-19-27-38-45\n1 2 3 4 5 50\n1,2,3,4,5,6,7\n");
    // Without `--force`, two refused lines hold back the whole file, the good first line included.
    const ToolRun refused = tool({"import", "jugadas.txt"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(
        refused.errors,
        "jugadas.txt:2: «1 2 3 4 5 50»: el número 50 está fuera de 1 a 49\n"
        "jugadas.txt:3: «1,2,3,4,5,6,7»: la línea tiene 7 números: es un múltiple, que equivale a 7 "
        "combinaciones; con --expand se escriben todas\n"
        "vexaro-cli: jugadas.txt: 2 líneas no son combinaciones de seis números distintos de 1 a 49: no se "
        "ha escrito ningún archivo (con --force se escriben las demás).\n");
    EXPECT_EQ(listFolder(), "jugadas.txt\n");

    const ToolRun forced = tool({"import", "--force", "--expand", "jugadas.txt"});
    EXPECT_EQ(forced.status, 1);
    EXPECT_EQ(forced.out, "jugadas.txt.ASC\n");
    EXPECT_EQ(
        forced.errors,
        "jugadas.txt:2: «1 2 3 4 5 50»: el número 50 está fuera de 1 a 49\n"
        "vexaro-cli: jugadas.txt: 1 línea no es una combinación de seis números distintos de 1 a 49; las "
        "demás, 8 combinaciones, están en jugadas.txt.ASC.\n");
    // The number left out runs from 7 down to 1, so the order of the lines is checked too.
    EXPECT_EQ(
        readFile("jugadas.txt.ASC"),
        "031119273845\r\n010203040506\r\n010203040507\r\n010203040607\r\n010203050607\r\n010204050607\r\n"
        "010304050607\r\n020304050607\r\n");

    writeFile("bien.txt", "3-11-19-27-38-45\r\n");
    const ToolRun clean = tool({"import", "bien.txt"});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, "bien.txt.ASC\n");
    EXPECT_EQ(clean.errors, "");
    EXPECT_EQ(readFile("bien.txt.ASC"), "031119273845\r\n");
}

}  // namespace
}  // namespace vexaro::cli
