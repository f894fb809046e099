// The built program itself: its exit status, the names it is given, what a file size limit does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "tests/support/files.h"

namespace vexaro::cli {
namespace {

using testing::fileExists;
using testing::listFolder;
using testing::readFile;
using testing::runProgram;
using testing::TemporaryFolder;
using testing::writeFile;

const std::string kCli = VEXARO_CLI_PATH;

int cli(const std::vector<std::string>& arguments) {
    return runProgram(kCli, arguments, "out", "err");
}

TEST(CliBinary, ExitStatusFollowsTheOutcome) {
    TemporaryFolder folder;
    writeFile("A.LOT", "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
    EXPECT_EQ(cli({"convert", "A.LOT"}), 0);
    EXPECT_EQ(readFile("out"), "A.LOT.ASC\n");
    EXPECT_EQ(cli({"verify", "NOHAY.LOT"}), 1);
    EXPECT_EQ(readFile("err"), "vexaro-cli: No se puede abrir el archivo «NOHAY.LOT»: no existe.\n");
    EXPECT_EQ(cli({}), 2);
}

TEST(CliBinary, NamesOutsideAsciiArriveWholeAndArePrintedAsUtf8) {
    TemporaryFolder folder;
    writeFile("Łódź.LOT", "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
    EXPECT_EQ(cli({"to-legal", "Łódź.LOT"}), 0);
    EXPECT_EQ(readFile("out"), "Łódź.LOT.ASC\n");
    EXPECT_EQ(readFile("Łódź.LOT.ASC"), "051223314049\r\n");
    EXPECT_EQ(cli({"verify", "Ñandú €.LOT"}), 1);
    EXPECT_EQ(readFile("err"), "vexaro-cli: No se puede abrir el archivo «Ñandú €.LOT»: no existe.\n");
}

TEST(CliBinary, AConversionOverAnExistingTargetReplacesIt) {
    TemporaryFolder folder;
    writeFile("A.ASC", "031119273845\r\n");
    writeFile("A.ASC.LOT", std::string(100000, '7'));
    EXPECT_EQ(cli({"to-korval", "A.ASC"}), 0);
    EXPECT_EQ(readFile("A.ASC.LOT"), "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n");
    EXPECT_EQ(listFolder(), "A.ASC\nA.ASC.LOT\nerr\nout\n");
}

// "-" is standard input on every system, read once with its exact bytes (a CR LF stays CR LF, a lone
// LF is a fault), as a file handed to the program (< K.LOT) or a pipe, beside a named file. Nothing is
// written beside standard input: "to-legal - < K.LOT" wrote /dev/stdin.ASC into /dev, and on
// Windows "-" was a file name that did not exist.
TEST(CliBinary, DashReadsStandardInputsExactBytesOnEverySystem) {
    TemporaryFolder folder;
    const std::string korval = "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n";
    writeFile("K.LOT", korval);
    writeFile("Año.LOT", korval);
    const std::string verified =
        " El archivo /dev/stdin contiene combinaciones en el formato KORVAL\n"
        " Combinaciones de 6/49 validadas en /dev/stdin :  1\n";
    const std::string noFolder =
        "vexaro-cli: El archivo «/dev/stdin» es la entrada estándar, que no está en ninguna carpeta: no hay "
        "dónde escribir a su lado. Indique el archivo que se escribe con --output ARCHIVO, o --output - para "
        "la salida estándar. No se ha escrito ningún archivo.\n";
    const std::string reminder =
        "El nombre de los archivos con formato LEGAL y convertidos al formato propio del programa KORVAL, "
        "deberán tener como máximo 8 letras para el nombre y 3 para la extensión, que únicamente podrá ser "
        ".LOT\n\nEn caso de que estos requisitos no se cumplan, deberá renombrar a mano el nombre de los "
        "ficheros resultantes para que puedan ser abiertos por el programa KORVAL.\n";
    const struct {
        std::vector<std::string> arguments;
        testing::ChildInput input;
        int status;
        std::string out;
        std::string errors;
        std::string written;  // the file --output names, afterwards
    } cases[] = {
        {{"verify", "-", "Año.LOT", "-"},
         {"K.LOT", {}},
         0,
         verified +
             " El archivo Año.LOT contiene combinaciones en el formato KORVAL\n"
             " Combinaciones de 6/49 validadas en Año.LOT :  1\n" +
             verified,
         "",
         ""},
        {{"verify", "-"},
         {{}, korval},
         1,
         "",
         "vexaro-cli: No se puede abrir el archivo «/dev/stdin»: es una tubería, no un archivo normal.\n",
         ""},
        {{"to-legal", "-"}, {"K.LOT", {}}, 1, "", noFolder, ""},
        {{"convert", "-"}, {"K.LOT", {}}, 1, "", noFolder, ""},
        {{"to-legal", "--output", "-", "-"}, {"K.LOT", {}}, 0, "051223314049\r\n", "", ""},
        {{"convert", "-o", "-", "-"}, {"K.LOT", {}}, 0, "051223314049\r\n", "", ""},
        {{"to-korval", "--output", "Año nuevo.LOT", "-"},
         {{}, "031119273845\r\n"},
         0,
         "Año nuevo.LOT\n",
         reminder,
         "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n"},
        {{"to-korval", "--output", "-", "-"},
         {{}, "031119273845\r\n"},
         0,
         "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n",
         reminder,
         ""},
        {{"to-korval", "--output", "Año nuevo.LOT", "-"},
         {{}, "031119273845\n"},
         1,
         "",
         "vexaro-cli: El archivo «/dev/stdin» tiene 1 fallo (en la línea 1: la línea termina en LF solo, no "
         "en CR "
         "LF como el formato LEGAL pide en todas las líneas), que el archivo KORVAL convertido arrastrará. "
         "«vexaro-cli check /dev/stdin» los muestra todos; con --force se convierte de todos modos. No se ha "
         "escrito ningún archivo.\n",
         ""},
        {{"to-legal", "--output", "Año.LOT", "-"},
         {"Año.LOT", {}},
         1,
         "",
         "vexaro-cli: El archivo de salida «Año.LOT» es el mismo archivo que se lee, «/dev/stdin», que nunca "
         "se "
         "modifica: elija otro nombre con --output. No se ha escrito ningún archivo.\n",
         korval},
        {{"check", "-"},
         {{}, "031119273845\r\n031119273850\r\n"},
         1,
         "(entrada estándar): formato LEGAL (la primera línea tiene 12 caracteres)\n"
         "(entrada estándar):2: el número 50 de la columna 11 está fuera de 1 a 49\n"
         "(entrada estándar): 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 número fuera de 1 a 49\n",
         "",
         ""},
    };
    for (const auto& c : cases) {
        const std::string what =
            c.arguments[0] + " " + c.arguments.back() + " < " +
            (c.input.fileName.empty() ? "pipe «" + c.input.pipedBytes + "»" : c.input.fileName);
        EXPECT_EQ(testing::runProgram(kCli, c.arguments, "out", "err", c.input), c.status) << what;
        EXPECT_EQ(readFile("out"), c.out) << what;
        EXPECT_EQ(readFile("err"), c.errors) << what;
        const auto option = std::find_if(c.arguments.begin(), c.arguments.end(),
                                         [](const std::string& a) { return a == "--output" || a == "-o"; });
        const std::string output = option == c.arguments.end() ? "-" : *(option + 1);
        if (output != "-") {
            EXPECT_EQ(fileExists(output) ? readFile(output) : "", c.written) << what;
            if (output != "Año.LOT") std::filesystem::remove(testing::pathOf(output));
        }
        EXPECT_EQ(listFolder(), "Año.LOT\nK.LOT\nerr\nout\n") << what;
    }
    // The report page of standard input, from a file handed to it or from a pipe: the same bytes.
    EXPECT_EQ(
        testing::runProgram(kCli, {"check", "--html", "--output", "-", "-"}, "page", "err", {"K.LOT", {}}),
        0);
    EXPECT_EQ(testing::runProgram(kCli, {"check", "--html", "-"}, "piped", "err", {{}, korval}), 0);
    EXPECT_EQ(readFile("page"), readFile("piped"));
    EXPECT_EQ(readFile("page").rfind("<!DOCTYPE html>", 0), 0u);
}

#ifdef _WIN32
// Windows' device names open the console or a port in every folder, never a file.
TEST(CliBinary, WindowsDeviceNamesAreSaidToBeDevices) {
    TemporaryFolder folder;
    for (const char* name : {"CON", "NUL", "AUX", "COM1", "CON.LOT", "nul.asc"}) {
        EXPECT_EQ(cli({"verify", name}), 1) << name;
        EXPECT_EQ(readFile("err"), std::string("vexaro-cli: No se puede abrir el archivo «") + name +
                                       "»: es un dispositivo, no un archivo.\n")
            << name;
    }
}

TEST(CliBinary, WildcardsAreExpandedAndQuotedNamesTakenLiterally) {
    TemporaryFolder folder;
    std::filesystem::create_directory("sub");
    std::filesystem::create_directory("CARPETA.LOT");
    writeFile("b.lot", "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n");
    writeFile("A.LOT", "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
    writeFile("sub/SORTEO1.ASC", "031119273845\r\n");
    writeFile("sub/SORTEO22.ASC", "010203040506\r\n");
    const struct {
        std::string line;
        int status;
        std::string out;
        std::string errors;
    } cases[] = {
        // Matched without regard to case, in the order of the names; folders are left out.
        {" verify *.LOT", 0,
         " El archivo A.LOT contiene combinaciones en el formato KORVAL\n"
         " Combinaciones de 6/49 validadas en A.LOT :  1\n"
         " El archivo b.lot contiene combinaciones en el formato KORVAL\n"
         " Combinaciones de 6/49 validadas en b.lot :  1\n",
         ""},
        {" to-legal A?LOT", 0, "A.LOT.ASC\n", ""},
        {" verify sub\\SORTEO?.ASC", 0,
         "  El archivo sub\\SORTEO1.ASC contiene combinaciones en el formato LEGAL\n"
         " Combinaciones de 6/49 validadas en sub\\SORTEO1.ASC :  1\n",
         ""},
        {" verify sub/S*2.ASC", 0,
         "  El archivo sub/SORTEO22.ASC contiene combinaciones en el formato LEGAL\n"
         " Combinaciones de 6/49 validadas en sub/SORTEO22.ASC :  1\n",
         ""},
        {" verify NO*.ASC", 1, "", "vexaro-cli: Ningún archivo coincide con «NO*.ASC».\n"},
        {" convert A.LOT *.DOC", 1, "", "vexaro-cli: Ningún archivo coincide con «*.DOC».\n"},
        {" verify \"*.LOT\"", 1, "",
         "vexaro-cli: No se puede abrir el archivo «*.LOT»: el disco no admite este nombre o esta "
         "operación.\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(testing::runCommandLine(kCli, c.line, "out", "err"), c.status) << c.line;
        EXPECT_EQ(readFile("out"), c.out) << c.line;
        EXPECT_EQ(readFile("err"), c.errors) << c.line;
    }
    EXPECT_EQ(listFolder(), "A.LOT\nA.LOT.ASC\nCARPETA.LOT\nb.lot\nerr\nout\nsub\n");
}

TEST(CliBinary, BackslashesAndSlashesBothSeparateFolders) {
    TemporaryFolder folder;
    std::filesystem::create_directory("sub");
    writeFile("sub/APUESTA.LOT", "5\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
    EXPECT_EQ(cli({"to-legal", "sub\\APUESTA.LOT"}), 0);
    EXPECT_EQ(readFile("out"), "sub\\APUESTA.LOT.ASC\n");
    EXPECT_EQ(cli({"to-korval", "sub/APUESTA.LOT.ASC"}), 0);
    EXPECT_EQ(readFile("sub/APUESTA.LOT.ASC.LOT"), "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
    std::filesystem::current_path("sub");
    EXPECT_EQ(listFolder(), "APUESTA.LOT\nAPUESTA.LOT.ASC\nAPUESTA.LOT.ASC.LOT\n");
}
#else
// A file size limit, /dev/full, named pipes and a shell to make them exist on POSIX systems only.
int shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The processes other than this one working in the current folder, as "PID COMMAND" lines: a writer
// a test made for a named pipe and left blocked in its open would be one of them, for ever.
std::string processesLeftHere() {
    std::string left;
    std::error_code error;
    const auto here = std::filesystem::current_path();
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos || std::stol(pid) == getpid()) continue;
        std::error_code unreadable;
        if (std::filesystem::read_symlink(entry.path() / "cwd", unreadable) != here) continue;
        std::string command = readFile((entry.path() / "comm").string());
        left += pid + " " + command;
    }
    return left;
}

// Stops the pipe writer whose process id a test's shell wrote to "writer", on every way out of the
// test, and waits until it is gone.
struct WriterStopper {
    ~WriterStopper() {
        shell(
            "kill $(cat writer) 2> /dev/null; n=0; while kill -0 $(cat writer) 2> /dev/null && [ $n -lt 200 "
            "]; "
            "do sleep 0.05; n=$((n + 1)); done");
    }
};

TEST(CliBinary, AFileSizeLimitFailsTheWriteAndLeavesNoFile) {
    TemporaryFolder folder;
    std::string korval;
    for (int i = 0; i < 10000; ++i) korval += "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n";
    writeFile("A.LOT", korval);
    EXPECT_EQ(shell("ulimit -f 64; " + kCli + " to-legal A.LOT > out 2> err"), 1);
    EXPECT_EQ(readFile("err"),
              "vexaro-cli: No se puede escribir el archivo «A.LOT.ASC»: el archivo supera el tamaño máximo "
              "permitido. No se ha creado ni modificado ningún archivo.\n");
    EXPECT_EQ(listFolder(), "A.LOT\nerr\nout\n");
}

TEST(CliBinary, AWriteToAFullStreamIsReportedAndFailsTheRun) {
    TemporaryFolder folder;
    writeFile("A.LOT", "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
    writeFile("B.ASC", "031119273845\r\n");
    const std::string stdoutFull =
        "vexaro-cli: Error al escribir en la salida estándar: no queda espacio en el disco\n";
    const struct {
        std::string command;
        int status;
        std::string errors;
    } cases[] = {
        {"verify A.LOT > /dev/full 2> err", 1, stdoutFull},
        {"to-legal A.LOT > /dev/full 2> err", 1, stdoutFull},
        {"--version > /dev/full 2> err", 1, stdoutFull},
        {"--help > /dev/full 2> err", 1, stdoutFull},
        // For check, 1 means "faults found"; a write that fails is trouble, like an unreadable file.
        {"check --help > /dev/full 2> err", 2, stdoutFull},
        {"check B.ASC > /dev/full 2> err", 2, stdoutFull},
        // The naming warning goes to standard error.
        {"to-korval B.ASC > out 2> /dev/full", 1, ""},
        {"verify A.LOT > out 2> err", 0, ""},
    };
    for (const auto& c : cases) {
        writeFile("err", "");
        EXPECT_EQ(shell(kCli + " " + c.command), c.status) << c.command;
        EXPECT_EQ(readFile("err"), c.errors) << c.command;
    }
}

// A pipe is recognised and checked on the conversion's one read: no --force is needed to read it.
TEST(CliBinary, AConversionRecognisesAndChecksAPipeOnTheOneReadItMakes) {
    TemporaryFolder folder;
    ASSERT_EQ(mkfifo("TUBO.LOT", 0600), 0);
    // One combination, then, a second later, an empty writer: a reader that opened the pipe twice
    // would read the combination first and nothing the second time. A writer still waiting for a
    // reader at the end is stopped by its process id.
    WriterStopper stopper;
    ASSERT_EQ(shell("(printf '05\\r\\n12\\r\\n23\\r\\n31\\r\\n40\\r\\n49\\r\\n' > TUBO.LOT; sleep 1; "
                    ": > TUBO.LOT) & echo $! > writer"),
              0);
    EXPECT_EQ(shell("timeout 10 " + kCli + " to-legal --output TUBO.ASC TUBO.LOT > out 2> err"), 0);
    EXPECT_EQ(readFile("err"), "");
    EXPECT_EQ(readFile("out"), "TUBO.ASC\n");
    EXPECT_EQ(readFile("TUBO.ASC"), "051223314049\r\n");
}

TEST(CliBinary, APipeWriterEndsWithItsTest) {
    TemporaryFolder folder;
    {
        ASSERT_EQ(mkfifo("TUBO.LOT", 0600), 0);
        WriterStopper stopper;
        ASSERT_EQ(shell("(: > TUBO.LOT) & echo $! > writer"), 0);
    }
    EXPECT_EQ(processesLeftHere(), "");
}

// A faulty pipe: into a file, refused before the file is put in place; into standard output, the
// bytes go out whole and the faults follow them on standard error, exit status 1. --force converts
// it and still names the faults.
TEST(CliBinary, AFaultyPipeIsRefusedBeforeItsOutputIsPutInPlace) {
    TemporaryFolder folder;
    writeFile("OLD.ASC", "VIEJO\r\n");
    const std::string faulty = "printf '05\\r\\n12\\r\\n23\\r\\n31\\r\\n40\\r\\n50\\r\\n'";
    const std::string faults =
        "vexaro-cli: El archivo «/dev/stdin» tiene 1 fallo (en la línea 6: el número 50 está fuera de 1 a "
        "49) y la administración puede rechazar el archivo convertido. «vexaro-cli check /dev/stdin» los "
        "muestra todos";
    const struct {
        std::string command;
        int status;
        std::string out;
        std::string errors;
        std::string old;  // OLD.ASC afterwards
    } cases[] = {
        {faulty + " | " + kCli + " to-legal --output OLD.ASC /dev/stdin", 1, "",
         faults + "; con --force se convierte de todos modos. No se ha escrito ningún archivo.\n",
         "VIEJO\r\n"},
        {faulty + " | " + kCli + " to-legal --output - /dev/stdin", 1, "051223314050\r\n",
         faults + ". La conversión ya se ha escrito en la salida estándar.\n", "VIEJO\r\n"},
        {faulty + " | " + kCli + " to-legal --force --output OLD.ASC /dev/stdin", 0, "OLD.ASC\n",
         "vexaro-cli: aviso: el archivo «/dev/stdin» tiene 1 fallo: 1 número fuera de 1 a 49 (en la línea 6: "
         "el número 50 está fuera de 1 a 49); convertido de todos modos con --force. «vexaro-cli check "
         "/dev/stdin» los muestra todos.\n",
         "051223314050\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell("timeout 10 sh -c \"" + c.command + "\" > out 2> err"), c.status) << c.command;
        EXPECT_EQ(readFile("out"), c.out) << c.command;
        EXPECT_EQ(readFile("err"), c.errors) << c.command;
        EXPECT_EQ(readFile("OLD.ASC"), c.old) << c.command;
        EXPECT_EQ(listFolder(), "OLD.ASC\nerr\nout\n") << c.command;
    }
}

// "cat L.ASC | vexaro-cli to-legal --force /dev/stdin" wrote /dev/stdin.ASC into /dev: nothing is
// written beside a pipe or a device; --output says where, "-" being standard output.
TEST(CliBinary, AConversionOfAPipeWritesOnlyWhereOutputSays) {
    TemporaryFolder folder;
    ASSERT_EQ(mkfifo("TUBO.LOT", 0600), 0);
    const std::string needsOutput =
        " no es un archivo normal, sino una tubería o un dispositivo: no hay dónde escribir a su lado. "
        "Indique "
        "el archivo que se escribe con --output ARCHIVO, o --output - para la salida estándar. No se ha "
        "escrito ningún archivo.\n";
    const std::string korval = "printf '05\\r\\n12\\r\\n23\\r\\n31\\r\\n40\\r\\n49\\r\\n'";
    const std::string legal = "printf '031119273845\\r\\n'";
    const struct {
        std::string command;
        int status;
        std::string out;
        std::string errors;
    } cases[] = {
        {korval + " | " + kCli + " to-legal --force /dev/stdin", 1, "",
         "vexaro-cli: El archivo «/dev/stdin»" + needsOutput},
        // The writer, left blocked in its open when the pipe is refused unopened, is ended and waited for.
        {korval + " > TUBO.LOT & " + kCli +
             " to-legal --force TUBO.LOT; s=\\$?; kill \\$! 2> /dev/null; wait; exit \\$s",
         1, "", "vexaro-cli: El archivo «TUBO.LOT»" + needsOutput},
        {korval + " | " + kCli + " to-legal --force --output - /dev/stdin", 0, "051223314049\r\n", ""},
        {legal + " | " + kCli + " to-korval --force --output - /dev/stdin 2> /dev/null", 0,
         "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n", ""},
        {korval + " | " + kCli + " to-legal --output=- --force -- /dev/stdin", 0, "051223314049\r\n", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell("timeout 10 sh -c \"" + c.command + "\" > out 2> err"), c.status) << c.command;
        EXPECT_EQ(readFile("out"), c.out) << c.command;
        EXPECT_EQ(readFile("err"), c.errors) << c.command;
        EXPECT_EQ(listFolder(), "TUBO.LOT\nerr\nout\n") << c.command;
        EXPECT_EQ(processesLeftHere(), "") << c.command;
    }
    // The refused FIFO was never opened: its writer still waits for a reader. One that comes and
    // goes lets it open and end, so that no process outlives the test.
    const int reader = open("TUBO.LOT", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    close(reader);
}

// Standard output takes the converted bytes of a regular file too, and nothing else.
TEST(CliBinary, OutputDashWritesTheConversionToStandardOutput) {
    TemporaryFolder folder;
    writeFile("A.LOT", "5\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
    writeFile("B.ASC", "031119273845\r\n");
    EXPECT_EQ(cli({"to-legal", "--output", "-", "A.LOT"}), 0);
    EXPECT_EQ(readFile("out"), "051223314049\r\n");
    EXPECT_EQ(readFile("err"), "");
    EXPECT_EQ(cli({"convert", "--output", "-", "B.ASC"}), 0);
    EXPECT_EQ(readFile("out"), "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n");
    EXPECT_EQ(shell(kCli + " to-legal --output - A.LOT > /dev/full 2> err"), 1);
    EXPECT_EQ(
        readFile("err"),
        "vexaro-cli: No se puede escribir el archivo «(salida estándar)»: no queda espacio en el disco. "
        "No se ha creado ni modificado ningún archivo.\n");
    EXPECT_EQ(listFolder(), "A.LOT\nB.ASC\nerr\nout\n");
}

// What is not a regular file hung the commands that read their file twice (a FIFO blocked the
// open, /dev/zero never ended) or gave a wrong count (a pipe read twice gives 0). They refuse it
// at once; `timeout` only keeps a regression from hanging the suite.
TEST(CliBinary, WhatIsNotARegularFileIsRefusedAtOnce) {
    TemporaryFolder folder;
    ASSERT_EQ(shell("mkfifo TUBO.ASC"), 0);
    const std::string refusals =
        "vexaro-cli: No se puede abrir el archivo «TUBO.ASC»: es una tubería, no un archivo normal.\n"
        "vexaro-cli: No se puede abrir el archivo «/dev/zero»: es un dispositivo, no un archivo normal.\n";
    for (const std::string command : {"verify", "convert"}) {
        EXPECT_EQ(shell("timeout 20 " + kCli + " " + command + " TUBO.ASC /dev/zero > out 2> err"), 1)
            << command;
        EXPECT_EQ(readFile("out"), "") << command;
        EXPECT_EQ(readFile("err"), refusals) << command;
        EXPECT_EQ(shell("printf '031119273845\\r\\n' | timeout 20 " + kCli + " " + command +
                        " /dev/stdin > out 2> err"),
                  1)
            << command;
        EXPECT_EQ(readFile("err"),
                  "vexaro-cli: No se puede abrir el archivo «/dev/stdin»: es una tubería, no un archivo "
                  "normal.\n")
            << command;
    }
    // A forced conversion reads a pipe once, but a device, which may never end, is still refused;
    // to-korval's naming reminder is not shown for a conversion that is not made.
    const std::string device =
        "vexaro-cli: No se puede abrir el archivo «/dev/zero»: es un dispositivo, no un archivo normal.\n";
    for (const std::string command : {"to-legal", "to-korval"}) {
        EXPECT_EQ(shell("timeout 20 " + kCli + " " + command + " --force --output Z /dev/zero > out 2> err"),
                  1)
            << command;
        EXPECT_EQ(readFile("out"), "") << command;
        EXPECT_EQ(readFile("err"), device) << command;
    }
    EXPECT_EQ(listFolder(), "TUBO.ASC\nerr\nout\n");
}

TEST(CliBinary, CheckReadsAPipeOnceAsStandardInput) {
    TemporaryFolder folder;
    const std::string expected =
        "(entrada estándar): formato LEGAL (la primera línea tiene 12 caracteres)\n"
        "(entrada estándar):2: la combinación repite la de la línea 1\n"
        "(entrada estándar):3: el número 50 de la columna 11 está fuera de 1 a 49\n"
        "(entrada estándar): 3 combinaciones leídas, 2 sin fallos; 1 fallo: 1 número fuera de 1 a 49; 1 "
        "aviso: 1 combinación repetida\n";
    for (const std::string name : {"-", "/dev/stdin"}) {
        EXPECT_EQ(shell("printf '031119273845\\r\\n031119273845\\r\\n031119273850\\r\\n' | timeout 20 " +
                        kCli + " check " + name + " > out 2> err"),
                  1)
            << name;
        EXPECT_EQ(readFile("out"), expected) << name;
        EXPECT_EQ(readFile("err"), "") << name;
    }
}

// "-" is standard input and, after --output, standard output, for every command; a process
// substitution is read once, as standard input is.
TEST(CliBinary, DashIsStandardInputAndOutputForEveryCommand) {
    TemporaryFolder folder;
    writeFile("K.LOT", "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
    writeFile("L.ASC", "031119273845\r\n");
    const std::string check =
        "K.LOT: formato KORVAL (la primera línea tiene 2 caracteres)\n"
        "K.LOT: 1 combinación leída, 1 sin fallos; ningún fallo\n";
    const struct {
        std::string command;
        int status;
        std::string out;
    } cases[] = {
        {"cat K.LOT | " + kCli + " to-legal --force --output - -", 0, "051223314049\r\n"},
        {kCli + " to-legal -o - - < K.LOT", 0, "051223314049\r\n"},
        {kCli + " convert -o - - < L.ASC 2> /dev/null", 0, "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n"},
        {kCli + " verify - < K.LOT", 0,
         " El archivo /dev/stdin contiene combinaciones en el formato KORVAL\n"
         " Combinaciones de 6/49 validadas en /dev/stdin :  1\n"},
        {"bash -c '" + kCli + " check <(cat K.LOT)' | sed 's|/dev/fd/[0-9]*|K.LOT|'", 0, check},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell("timeout 10 sh -c \"" + c.command + "\" > out 2> err"), c.status) << c.command;
        EXPECT_EQ(readFile("out"), c.out) << c.command;
        EXPECT_EQ(readFile("err"), "") << c.command;
    }
    // The report page goes to standard output, not to a file named "-".
    EXPECT_EQ(shell(kCli + " check --html --output - L.ASC > page 2> err"), 0);
    EXPECT_EQ(shell(kCli + " check --html L.ASC > same 2> err"), 0);
    EXPECT_EQ(readFile("page"), readFile("same"));
    EXPECT_EQ(readFile("page").rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(listFolder(), "K.LOT\nL.ASC\nerr\nout\npage\nsame\n");
}

// The reminder of the names KORVAL takes comes with a conversion to KORVAL only once it is made.
TEST(CliBinary, TheKorvalNamingReminderComesOnlyWithAConversionMade) {
    TemporaryFolder folder;
    writeFile("K.LOT", "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
    writeFile("L.ASC", "031119273845\r\n");
    EXPECT_EQ(shell(kCli + " to-korval K.LOT > out 2> err"), 1);
    EXPECT_EQ(readFile("err").rfind(
                  "vexaro-cli: El archivo «K.LOT» contiene combinaciones en el formato KORVAL", 0),
              0u)
        << readFile("err");
    EXPECT_EQ(shell(kCli + " to-korval NOHAY.ASC > out 2> err"), 1);
    EXPECT_EQ(readFile("err"), "vexaro-cli: No se puede abrir el archivo «NOHAY.ASC»: no existe.\n");
    EXPECT_EQ(shell(kCli + " to-korval K.LOT L.ASC > out 2> err"), 1);
    EXPECT_EQ(readFile("out"), "L.ASC.LOT\n");
    EXPECT_NE(readFile("err").find("\nEl nombre de los archivos con formato LEGAL"), std::string::npos);
}

// A Latin-1 name is shown as the window shows it, as its letters in UTF-8, never as a raw byte.
TEST(CliBinary, ALatin1NameIsPrintedAsItsLettersInUtf8) {
    TemporaryFolder folder;
    writeFile("A\xD1O.LOT", "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
    EXPECT_EQ(cli({"verify", "A\xD1O.LOT"}), 0);
    EXPECT_EQ(readFile("out"),
              " El archivo AÑO.LOT contiene combinaciones en el formato KORVAL\n"
              " Combinaciones de 6/49 validadas en AÑO.LOT :  1\n");
    EXPECT_EQ(cli({"to-legal", "A\xD1O.LOT"}), 0);
    EXPECT_EQ(readFile("out"), "AÑO.LOT.ASC\n");
    EXPECT_EQ(readFile("A\xD1O.LOT.ASC"), "051223314049\r\n");
    EXPECT_EQ(cli({"verify", "B\xD1.LOT"}), 1);
    EXPECT_EQ(readFile("err"), "vexaro-cli: No se puede abrir el archivo «BÑ.LOT»: no existe.\n");
}

#endif

}  // namespace
}  // namespace vexaro::cli
