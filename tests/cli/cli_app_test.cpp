/*
 * Runs whole command lines of the tool and checks the exit status, both output streams and the
 * files left in the folder. A fixture gives each test a new folder with one KORVAL file, A.LOT,
 * and one LEGAL file, B.ASC, and tests add what else they need. Status 0 means that all was done,
 * 1 that a file or an output stream failed, and 2 that the command line was wrong. Many tests end
 * by listing the folder, because a refused command must leave nothing new behind. Where a stream
 * has to fail, run is called directly with a stream built for it.
 */
#include "cli/cli_app.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>

#include "cli/commands.h"
#include "tests/cli/tool_run.h"
#include "tests/support/files.h"

namespace vexaro::cli {
namespace {

using testing::listFolder;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

// Expected whole on the error stream after a conversion to KORVAL that succeeds. Adjacent literals
// are joined with nothing between them, so the spaces must be inside the quotes and the line
// breaks are only those written as \n.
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
    // The members are initialised before this body runs, so the folder already exists when the two
    // files are written, although it is declared further down.
    CliTest() {
        // One combination, with one number on each line. The 5 has no leading zero, so the
        // conversions to LEGAL also show that it is padded to "05".
        writeFile("A.LOT", "5\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
        writeFile("B.ASC", "031119273845\r\n010203040506\r\n");
    }
    TemporaryFolder folder;
};

// A.LOT has six lines and counts as 1 combination, B.ASC has two and counts as 2. The leading
// blanks, one for KORVAL and two for LEGAL, are part of the expected text.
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

// The new extension is added to the full name and does not replace the old one: A.LOT gives
// A.LOT.ASC.
TEST_F(CliTest, ConversionsWriteBesideTheFileAndPrintTheName) {
    Result result = runTool({"to-legal", "A.LOT"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "A.LOT.ASC\n");
    EXPECT_EQ(readFile("A.LOT.ASC"), "051223314049\r\n");

    // The numbers go down from 49 to 44, so the check of C.ASC.LOT shows that a conversion keeps
    // their order and does not sort them.
    writeFile("C.ASC", "494847464544\r\n");
    result = runTool({"to-korval", "B.ASC", "C.ASC"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "B.ASC.LOT\nC.ASC.LOT\n");
    // Two files are converted but the warning is expected once, and it does not change the status.
    EXPECT_EQ(result.errors, kWarningLines);
    EXPECT_EQ(readFile("C.ASC.LOT"), "49\r\n48\r\n47\r\n46\r\n45\r\n44\r\n");
}

TEST_F(CliTest, OutputNamesTheFileAConversionWrites) {
    writeFile("VIEJO.ASC", std::string(5000, '9'));  // replaced whole, not written over
    // The cases share one folder and run in turn, so the listing after the loop holds the results
    // of them all. The name is used as given: B.KOR gets no .LOT added.
    const struct {
        std::vector<std::string> arguments;
        std::string written;
        std::string bytes;
    } cases[] = {
        {{"to-legal", "--output", "NUEVO.ASC", "A.LOT"}, "NUEVO.ASC", "051223314049\r\n"},
        {{"to-legal", "A.LOT", "--output=VIEJO.ASC"}, "VIEJO.ASC", "051223314049\r\n"},
        {{"convert", "--output", "B.KOR", "B.ASC"},
         "B.KOR",
         "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n"},
        // A name that starts with a dash is the option's value, not an option.
        {{"to-korval", "--output", "-raro.LOT", "--", "B.ASC"},
         "-raro.LOT",
         "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n"},
    };
    for (const auto& c : cases) {
        const Result result = runTool(c.arguments);
        EXPECT_EQ(result.status, 0) << c.written;
        EXPECT_EQ(result.out, c.written + "\n");
        // VIEJO.ASC held 5000 bytes and must now hold just 14; any tail of the old contents would
        // make this fail.
        EXPECT_EQ(readFile(c.written), c.bytes);
    }
    // No A.LOT.ASC or B.ASC.LOT is here: --output takes the place of the usual name and does not
    // add a second copy.
    EXPECT_EQ(listFolder(), "-raro.LOT\nA.LOT\nB.ASC\nB.KOR\nNUEVO.ASC\nVIEJO.ASC\n");
}

// Not even --force lifts this refusal. It has status 1, as a failure with a file, not the 2 of a
// wrong command line.
TEST_F(CliTest, OutputIsNeverTheFileRead) {
    // The loop variable is a std::string and not a const char*, because the expected message is
    // built with + between it and literals.
    for (const std::string output : {"A.LOT", "./A.LOT"}) {
        const Result result = runTool({"to-legal", "--force", "--output", output, "A.LOT"});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.errors,
                  "vexaro-cli: El archivo de salida «" + output +
                      "» es el mismo archivo que se lee, «A.LOT», que nunca se modifica: elija "
                      "otro nombre con --output. No se ha escrito ningún archivo.\n");
    }
    EXPECT_EQ(readFile("A.LOT"), "5\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
    EXPECT_EQ(listFolder(), "A.LOT\nB.ASC\n");
}

// A name that is empty or only blanks is refused before anything is converted. The last case has
// neither a value for -o nor a file, and the missing value is what gets reported, under the long
// name of the option.
TEST_F(CliTest, OutputUsageErrors) {
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"verify", "--output", "X", "A.LOT"},
         "La opción --output solo vale para to-legal, to-korval, convert, check, draw y stats."},
        {{"to-legal", "--output", "X", "A.LOT", "B.LOT"},
         "La opción --output solo vale para convertir un solo archivo."},
        {{"to-legal", "A.LOT", "--output"}, "Falta el valor de --output."},
        {{"to-legal", "--output=", "A.LOT"}, "El nombre de --output está vacío."},
        {{"convert", "--output", " ", "A.LOT"}, "El nombre de --output está vacío."},
        {{"to-legal", "-o"}, "Falta el valor de --output."},
    };
    for (const auto& c : cases) {
        const Result result = runTool(c.arguments);
        EXPECT_EQ(result.status, 2) << c.message;
        EXPECT_EQ(result.out, "");
        // The hint names the command that was run, so each case must begin with a command that has
        // a help of its own.
        EXPECT_EQ(result.errors, "vexaro-cli: " + c.message + "\nPruebe «vexaro-cli " + c.arguments.front() +
                                     " --help» para ver el uso.\n");
    }
    EXPECT_EQ(listFolder(), "A.LOT\nB.ASC\n");
}

TEST_F(CliTest, ConvertRunsTheConversionTheVerificationEnables) {
    const Result result = runTool({"convert", "A.LOT", "B.ASC"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "A.LOT.ASC\nB.ASC.LOT\n");
    EXPECT_EQ(readFile("A.LOT.ASC"), "051223314049\r\n");
    EXPECT_EQ(readFile("B.ASC.LOT"),
              "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n");
}

// Two files fail in different ways, one on opening and one in the conversion, and A.LOT after them
// is still converted. The status stays 1 although the last file went well.
TEST_F(CliTest, AFailureIsReportedAndTheNextFileStillRuns) {
    writeFile("CORTO.LOT", "1\r\n2\r\n");
    // Forced past its fault, the cut file still fails in the conversion.
    const Result result = runTool({"convert", "--force", "NOHAY.LOT", "CORTO.LOT", "A.LOT"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "A.LOT.ASC\n");
    EXPECT_EQ(result.errors,
              "vexaro-cli: No se puede abrir el archivo «NOHAY.LOT»: no existe.\n"
              "vexaro-cli: El archivo «CORTO.LOT» termina a mitad de una combinación: la última solo tiene 2 "
              "números de los 6. No se ha escrito ningún archivo.\n");
    // There is no CORTO.LOT.ASC: the two numbers read before the file ended must not be left
    // behind as a partial result.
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
        // The arguments are printed whole because the first case has none, and front() on an empty
        // vector is undefined.
        EXPECT_EQ(result.status, 2) << ::testing::PrintToString(arguments);
        EXPECT_EQ(result.out, "");
        // With 0 as its second argument rfind can match only at the very start, so this tests the
        // prefix and leaves the rest of each message free.
        EXPECT_EQ(result.errors.rfind("vexaro-cli: ", 0), 0u) << result.errors;
    }
    EXPECT_EQ(listFolder(), "A.LOT\nB.ASC\n");
}

// Help and version are asked for, so they go to standard output with status 0. The version text is
// compared whole and must be updated here when it changes; of the helps only the first line is
// fixed.
TEST_F(CliTest, HelpAndVersion) {
    const Result version = runTool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out,
              "vexaro-cli (VEXARO) 1.00\n"
              "Copyright (C) 2026 los autores de VEXARO.\n"
              "Licencia MIT <https://opensource.org/licenses/MIT>.\n"
              "Esto es software libre: usted es libre de cambiarlo y redistribuirlo.\n"
              "No hay NINGUNA GARANTÍA, hasta donde permite la ley.\n");
    EXPECT_EQ(version.errors, "");
    const Result help = runTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Uso: vexaro-cli ORDEN [OPCIONES] [--] ARCHIVO...\n", 0), 0u);
    // Each command has a help of its own.
    const Result commandHelp = runTool({"verify", "--help"});
    EXPECT_EQ(commandHelp.status, 0);
    EXPECT_EQ(commandHelp.out.rfind("Uso: vexaro-cli verify [--] ARCHIVO...\n", 0), 0u);
}

// A console of 80 columns shows every line of each help whole, without its last column (which
// would wrap the line in cmd.exe); characters, not bytes, counted.
TEST_F(CliTest, EachHelpFitsAConsoleOf80Columns) {
    std::vector<std::vector<std::string>> helps = {{"--help"}};
    // The list comes from the commands themselves, so the help of a command added later is
    // measured without touching this test.
    for (const Command& command : commands()) helps.push_back({std::string(command.name), "--help"});
    for (const std::vector<std::string>& arguments : helps) {
        const Result help = runTool(arguments);
        std::istringstream lines(help.out);
        std::string line;
        while (std::getline(lines, line)) {
            std::size_t characters = 0;
            // In UTF-8 the bytes after the first of a character have the form 10xxxxxx, so those
            // whose top two bits are 10 are not counted: "ó" is the bytes C3 B3 and adds 1, not 2.
            for (const char byte : line) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
            EXPECT_LE(characters, 79u) << arguments.front() << ": " << line;
        }
    }
}

// These two refusals are mirror images: each names the command that suits the file's format and
// the forced form for a file that was misjudged. They hold the names of the fixture's files, so
// they fit only A.LOT and B.ASC.
const std::string kKorvalGivenToToKorval =
    "vexaro-cli: El archivo «A.LOT» contiene combinaciones en el formato KORVAL: se convierte con "
    "«vexaro-cli "
    "to-legal» (o con «vexaro-cli to-korval --force» si de verdad es LEGAL). No se ha escrito ningún "
    "archivo.\n";
const std::string kLegalGivenToToLegal =
    "vexaro-cli: El archivo «B.ASC» contiene combinaciones en el formato LEGAL: se convierte con «vexaro-cli "
    "to-korval» (o con «vexaro-cli to-legal --force» si de verdad es KORVAL). No se ha escrito ningún "
    "archivo.\n";

TEST_F(CliTest, AConversionRefusesAFileOfTheOtherFormatAndWritesNothing) {
    const struct {
        std::vector<std::string> arguments;
        std::string out;
        std::string errors;
    } cases[] = {
        {{"to-korval", "A.LOT"}, "", kKorvalGivenToToKorval},
        {{"to-legal", "B.ASC"}, "", kLegalGivenToToLegal},
        // The refusal is one file's failure: the next file is still converted.
        {{"to-legal", "B.ASC", "A.LOT"}, "A.LOT.ASC\n", kLegalGivenToToLegal},
    };
    for (const auto& c : cases) {
        const std::string what = ::testing::PrintToString(c.arguments);
        // Clears what an earlier case may have written, so that the listing speaks for this case
        // alone. Removing a file that does not exist is not an error for this function.
        std::filesystem::remove("A.LOT.ASC");
        const Result result = runTool(c.arguments);
        EXPECT_EQ(result.status, 1) << what;
        EXPECT_EQ(result.out, c.out) << what;
        EXPECT_EQ(result.errors, c.errors) << what;
        // The expected listing follows from the expected output: a case that prints no name must
        // not have written a file either.
        EXPECT_EQ(listFolder(), c.out.empty() ? "A.LOT\nB.ASC\n" : "A.LOT\nA.LOT.ASC\nB.ASC\n") << what;
    }
}

TEST_F(CliTest, ForceConvertsAFileThatTheFirstLineTakesForTheOtherFormat) {
    // KORVAL numbers separated by commas on one line: the first line is long, so it reads as LEGAL.
    writeFile("COMAS.LOT", "3,11,19,27,38,45\r\n1,2,3,4,5,6\r\n");
    Result result = runTool({"to-legal", "COMAS.LOT"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(
        result.errors,
        "vexaro-cli: El archivo «COMAS.LOT» contiene combinaciones en el formato LEGAL: se convierte con "
        "«vexaro-cli to-korval» (o con «vexaro-cli to-legal --force» si de verdad es KORVAL). No se ha "
        "escrito ningún archivo.\n");
    EXPECT_FALSE(testing::fileExists("COMAS.LOT.ASC"));

    // Forced, it is converted, and its faults are still named.
    result = runTool({"to-legal", "--force", "COMAS.LOT"});
    // The warning does not count as a failure: status 0 goes together with text on the error
    // stream. Both lines are named as faults because the check expects 12 digits, and the first
    // has 11 digits and 5 commas, 16 characters.
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "COMAS.LOT.ASC\n");
    // --force converts, and never in silence: the check reads the file by its first line, as LEGAL.
    EXPECT_EQ(
        result.errors,
        "vexaro-cli: aviso: el archivo «COMAS.LOT» tiene 2 fallos: 2 líneas mal formadas (el primero, en "
        "la línea 1: la línea "
        "tiene 16 caracteres en lugar de 12 cifras, y en la columna 2 hay «,», que no es una cifra); "
        "convertido de todos modos con --force. «vexaro-cli check COMAS.LOT» los muestra todos.\n");
    // Read as KORVAL, the commas separate the numbers, so each group of six becomes one line with
    // two digits for each number: "3,11" gives "0311".
    EXPECT_EQ(readFile("COMAS.LOT.ASC"), "031119273845\r\n010203040506\r\n");

    // The other direction, with the option after the file name. The extension is added even though
    // the name already ends in it.
    result = runTool({"to-korval", "A.LOT", "--force"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "A.LOT.LOT\n");
}

// An empty file has no first line to tell its format by: refused as the verification refuses it,
// and converted into an empty file only when forced.
TEST_F(CliTest, AnEmptyFileIsConvertedOnlyWhenForced) {
    writeFile("VACIO.LOT", "");
    Result result = runTool({"to-legal", "VACIO.LOT"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.errors,
              "vexaro-cli: El archivo «VACIO.LOT» está vacío: no contiene ninguna combinación.\n");
    EXPECT_FALSE(testing::fileExists("VACIO.LOT.ASC"));
    // Here --force gives no warning at all, unlike with COMAS.LOT, and the result is an empty
    // file, not a failure.
    result = runTool({"to-legal", "--force", "VACIO.LOT"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(readFile("VACIO.LOT.ASC"), "");
}

// Despite the test's name, split and import accept --force too, as the message says. A command
// that starts or stops accepting it changes this text.
TEST_F(CliTest, ForceBelongsToTheConversionsOnly) {
    const Result result = runTool({"verify", "--force", "A.LOT"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.errors,
              "vexaro-cli: La opción --force solo vale para to-legal, to-korval, convert, split y import.\n"
              "Pruebe «vexaro-cli verify --help» para ver el uso.\n");
}

// X.LOT differs from the name given only by the leading space, and its contents are LEGAL. If the
// space were trimmed, convert would open it and write over X.LOT.LOT, whose "kept" would be lost.
TEST_F(CliTest, EveryCommandOpensExactlyTheNameItIsGiven) {
    writeFile("X.LOT", "031119273845\r\n");
    writeFile("X.LOT.LOT", "kept\r\n");
    for (const char* command : {"convert", "verify", "to-legal"}) {
        const Result result = runTool({command, " X.LOT"});
        EXPECT_EQ(result.status, 1) << command;
        EXPECT_EQ(result.out, "") << command;
        EXPECT_EQ(result.errors, "vexaro-cli: No se puede abrir el archivo « X.LOT»: no existe.\n")
            << command;
    }
    EXPECT_EQ(listFolder(), "A.LOT\nB.ASC\nX.LOT\nX.LOT.LOT\n");
    EXPECT_EQ(readFile("X.LOT.LOT"), "kept\r\n");

    // Once a file with exactly that name exists the same command works, and the space is kept in
    // the name of the result as well.
    writeFile(" X.LOT", "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
    const Result result = runTool({"convert", " X.LOT"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, " X.LOT.ASC\n");
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(readFile(" X.LOT.ASC"), "051223314049\r\n");
    EXPECT_EQ(readFile("X.LOT.LOT"), "kept\r\n");
}

// A stream buffer on a full disk: it takes nothing and leaves ENOSPC behind, as write() does.
class FullDiskBuffer : public std::streambuf {
  protected:
    // No put area is ever set, so a single character put into the stream ends up here; returning
    // eof marks the write as failed.
    int_type overflow(int_type) override {
        errno = ENOSPC;
        return traits_type::eof();
    }
    // Strings and blocks come this way instead of through overflow, so both must refuse. Accepting
    // 0 characters makes the insertion fail, and errno gives the tool the reason that its message
    // shows.
    std::streamsize xsputn(const char*, std::streamsize) override {
        errno = ENOSPC;
        return 0;
    }
};

TEST_F(CliTest, AFailedWriteToStandardOutputIsReportedAndStopsTheRun) {
    writeFile("C.LOT", "49\r\n48\r\n47\r\n46\r\n45\r\n44\r\n");
    FullDiskBuffer full;
    // The stream does not own its buffer, so the buffer is declared first and outlives it.
    std::ostream out(&full);
    std::ostringstream errors;
    EXPECT_EQ(run({"to-legal", "A.LOT", "C.LOT"}, out, errors), 1);
    EXPECT_EQ(errors.str(),
              "vexaro-cli: Error al escribir en la salida estándar: no queda espacio en el disco\n");
    // The first file's conversion was done before its name could not be printed; the run stops there.
    EXPECT_EQ(listFolder(), "A.LOT\nA.LOT.ASC\nB.ASC\nC.LOT\n");
}

// A conversion to KORVAL is used because it has a warning to write even when it succeeds. The
// file's name is still printed, and with the error stream unusable the status is the only sign of
// the failure.
TEST_F(CliTest, AFailedWriteToStandardErrorFailsTheRun) {
    FullDiskBuffer full;
    std::ostringstream out;
    std::ostream errors(&full);
    EXPECT_EQ(run({"to-korval", "B.ASC"}, out, errors), 1);
    EXPECT_EQ(out.str(), "B.ASC.LOT\n");
}

// Without the two dashes, a name like this would be read as an option.
TEST_F(CliTest, NamesAfterTwoDashesAreFilesEvenWithALeadingDash) {
    writeFile("-X.ASC", "494847464544\r\n");
    const Result result = runTool({"to-korval", "--", "-X.ASC"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "-X.ASC.LOT\n");
    EXPECT_EQ(readFile("-X.ASC.LOT"), "49\r\n48\r\n47\r\n46\r\n45\r\n44\r\n");
}

// Control characters in a name would drive the terminal; the lines show them escaped, while the
// file opened and the file written keep the exact bytes.
// Windows names cannot hold control characters; POSIX ones can, and reach the terminal.
#ifndef _WIN32
TEST_F(CliTest, ControlCharactersInNamesArePrintedEscaped) {
    // The hexadecimal escape ends at "[", which is not a hexadecimal digit, so the name really
    // contains the byte 1B followed by "[31m", a terminal colour sequence.
    writeFile("A\x1b[31m.LOT", readFile("A.LOT"));
    Result result = runTool({"verify", "A\x1b[31m.LOT"});
    // The escape is a backslash and three octal digits: 1B is 27, or 033. A tab is shown as \t and
    // 7F, which is 127, as \177 further down.
    EXPECT_EQ(result.out,
              " El archivo A\\033[31m.LOT contiene combinaciones en el formato KORVAL\n"
              " Combinaciones de 6/49 validadas en A\\033[31m.LOT :  1\n");
    result = runTool({"to-legal", "A\x1b[31m.LOT"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "A\\033[31m.LOT.ASC\n");
    // Only the printed name is escaped: the converted file is found on disk under the raw bytes.
    EXPECT_EQ(readFile("A\x1b[31m.LOT.ASC"), "051223314049\r\n");
    result = runTool({"verify", "N\t\x7f.LOT"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.errors, "vexaro-cli: No se puede abrir el archivo «N\\t\\177.LOT»: no existe.\n");
    // Nor does an argument that is not a name reach the terminal raw.
    result = runTool({"ver\x1bify", "A.LOT"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.errors,
              "vexaro-cli: Orden desconocida «ver\\033ify».\nPruebe «vexaro-cli --help» para ver el uso.\n");
}
#endif

}  // namespace
}  // namespace vexaro::cli
