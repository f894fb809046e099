#include "cli/cli_app.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/files.h"

namespace vexaro::cli {
namespace {

using testing::listFolder;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

struct Result {
    int status;
    std::string out;
    std::string errors;
};

Result runTool(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream errors;
    const int status = run(arguments, out, errors);
    return {status, out.str(), errors.str()};
}

const std::string kWarningLines =
    "El nombre de los archivos con formato LEGAL y convertidos al formato propio del programa KORVAL, "
    "deberán "
    "tener como máximo 8 letras para el nombre y 3 para la extensión, que únicamente podrá ser .LOT\n\nEn "
    "caso "
    "de que estos requisitos no se cumplan, deberá renombrar a mano el nombre de los ficheros resultantes "
    "para "
    "que puedan ser abiertos por el programa KORVAL.\n";

class CliTest : public ::testing::Test {
  protected:
    CliTest() {
        writeFile("A.LOT", "5\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
        writeFile("B.ASC", "031119273845\r\n010203040506\r\n");
    }
    TemporaryFolder folder;
};

TEST_F(CliTest, VerifyPrintsTheTwoResultLinesOfEachFile) {
    const Result result = runTool({"verify", "A.LOT", "B.ASC"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              " El archivo A.LOT contiene combinaciones en el formato KORVAL\n"
              " Combinaciones de 6/49 validadas en A.LOT :  1\n"
              "  El archivo B.ASC contiene combinaciones en el formato LEGAL\n"
              " Combinaciones de 6/49 validadas en B.ASC :  2\n");
    EXPECT_EQ(result.errors, "");
}

TEST_F(CliTest, ConversionsWriteBesideTheFileAndPrintTheName) {
    Result result = runTool({"to-legal", "A.LOT"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "A.LOT.ASC\n");
    EXPECT_EQ(readFile("A.LOT.ASC"), "051223314049\r\n");

    writeFile("C.ASC", "494847464544\r\n");
    result = runTool({"to-korval", "B.ASC", "C.ASC"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "B.ASC.LOT\nC.ASC.LOT\n");
    EXPECT_EQ(result.errors, kWarningLines);
    EXPECT_EQ(readFile("C.ASC.LOT"), "49\r\n48\r\n47\r\n46\r\n45\r\n44\r\n");
}

TEST_F(CliTest, ConvertRunsTheConversionTheVerificationEnables) {
    const Result result = runTool({"convert", "A.LOT", "B.ASC"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "A.LOT.ASC\nB.ASC.LOT\n");
    EXPECT_EQ(readFile("A.LOT.ASC"), "051223314049\r\n");
    EXPECT_EQ(readFile("B.ASC.LOT"),
              "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n");
}

TEST_F(CliTest, AFailureIsReportedAndTheNextFileStillRuns) {
    writeFile("CORTO.LOT", "1\r\n2\r\n");
    const Result result = runTool({"convert", "NOHAY.LOT", "CORTO.LOT", "A.LOT"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "A.LOT.ASC\n");
    EXPECT_EQ(result.errors,
              "vexaro-cli: No se puede abrir el archivo «NOHAY.LOT»: no existe.\n"
              "vexaro-cli: El archivo «CORTO.LOT» termina a mitad de una combinación: la última solo tiene 2 "
              "números de los 6. No se ha escrito ningún archivo.\n");
    EXPECT_EQ(listFolder(), "A.LOT\nA.LOT.ASC\nB.ASC\nCORTO.LOT\n");
}

TEST_F(CliTest, UsageErrorsExitWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"verify"},
        {"transform", "A.LOT"},
        {"to-legal", "  "},
    };
    for (const auto& arguments : cases) {
        const Result result = runTool(arguments);
        EXPECT_EQ(result.status, 2) << ::testing::PrintToString(arguments);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.errors.rfind("vexaro-cli: ", 0), 0u) << result.errors;
    }
    EXPECT_EQ(listFolder(), "A.LOT\nB.ASC\n");
}

TEST_F(CliTest, HelpAndVersion) {
    const Result version = runTool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "vexaro-cli 1.00\n");
    const Result help = runTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Uso: vexaro-cli ORDEN [--] ARCHIVO...\n", 0), 0u);
    const Result commandHelp = runTool({"verify", "--help"});
    EXPECT_EQ(commandHelp.status, 0);
    EXPECT_EQ(commandHelp.out, help.out);
}

TEST_F(CliTest, NamesAfterTwoDashesAreFilesEvenWithALeadingDash) {
    writeFile("-X.ASC", "494847464544\r\n");
    const Result result = runTool({"to-korval", "--", "-X.ASC"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "-X.ASC.LOT\n");
    EXPECT_EQ(readFile("-X.ASC.LOT"), "49\r\n48\r\n47\r\n46\r\n45\r\n44\r\n");
}

// Control characters in a name would drive the terminal; the lines show them escaped, while the
// file opened and the file written keep the exact bytes.
TEST_F(CliTest, ControlCharactersInNamesArePrintedEscaped) {
    writeFile("A\x1b[31m.LOT", readFile("A.LOT"));
    Result result = runTool({"verify", "A\x1b[31m.LOT"});
    EXPECT_EQ(result.out,
              " El archivo A\\033[31m.LOT contiene combinaciones en el formato KORVAL\n"
              " Combinaciones de 6/49 validadas en A\\033[31m.LOT :  1\n");
    result = runTool({"to-legal", "A\x1b[31m.LOT"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "A\\033[31m.LOT.ASC\n");
    EXPECT_EQ(readFile("A\x1b[31m.LOT.ASC"), "051223314049\r\n");
    result = runTool({"verify", "N\t\x7f.LOT"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.errors, "vexaro-cli: No se puede abrir el archivo «N\\t\\177.LOT»: no existe.\n");
}

}  // namespace
}  // namespace vexaro::cli
