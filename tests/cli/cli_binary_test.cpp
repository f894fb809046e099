// The installed program itself: its exit status and what a file size limit does to it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/support/files.h"

namespace vexaro::cli {
namespace {

using testing::listFolder;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

int shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string kCli = VEXARO_CLI_PATH;

TEST(CliBinary, ExitStatusFollowsTheOutcome) {
    TemporaryFolder folder;
    writeFile("A.LOT", "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
    EXPECT_EQ(shell(kCli + " convert A.LOT > out 2> err"), 0);
    EXPECT_EQ(readFile("out"), "A.LOT.ASC\n");
    EXPECT_EQ(shell(kCli + " verify NOHAY.LOT > out 2> err"), 1);
    EXPECT_EQ(readFile("err"), "vexaro-cli: No se puede abrir el archivo «NOHAY.LOT»: no existe.\n");
    EXPECT_EQ(shell(kCli + " > out 2> err"), 2);
}

TEST(CliBinary, AFileSizeLimitFailsTheWriteAndLeavesNoFile) {
    TemporaryFolder folder;
    std::string korval;
    for (int i = 0; i < 60000; ++i) korval += "07\r\n";
    writeFile("A.LOT", korval);
    EXPECT_EQ(shell("ulimit -f 64; " + kCli + " to-legal A.LOT > out 2> err"), 1);
    EXPECT_EQ(readFile("err"),
              "vexaro-cli: No se puede escribir el archivo «A.LOT.ASC»: el archivo supera el tamaño máximo "
              "permitido. No se ha creado ni modificado ningún archivo.\n");
    EXPECT_EQ(listFolder(), "A.LOT\nerr\nout\n");
}

// What is not a regular file hung the commands that read their file twice (a FIFO blocked the
// open, /dev/zero never ended) or gave a wrong count (a pipe read twice gives 0). They refuse it
// at once; `timeout` only keeps a regression from hanging the suite.
TEST(CliBinary, WhatIsNotARegularFileIsRefusedAtOnce) {
    TemporaryFolder folder;
    // to-korval shows its naming warning before it opens anything.
    const std::string warning =
        "El nombre de los archivos con formato LEGAL y convertidos al formato propio del programa KORVAL, "
        "deberán tener como máximo 8 letras para el nombre y 3 para la extensión, que únicamente podrá ser "
        ".LOT\n\nEn caso de que estos requisitos no se cumplan, deberá renombrar a mano el nombre de los "
        "ficheros resultantes para que puedan ser abiertos por el programa KORVAL.\n";
    ASSERT_EQ(shell("mkfifo TUBO.ASC"), 0);
    for (const std::string command : {"verify", "to-legal", "to-korval", "convert"}) {
        EXPECT_EQ(shell("timeout 20 " + kCli + " " + command + " TUBO.ASC /dev/zero > out 2> err"), 1)
            << command;
        EXPECT_EQ(readFile("out"), "") << command;
        const std::string before = command == "to-korval" ? warning : "";
        EXPECT_EQ(
            readFile("err"),
            before +
                "vexaro-cli: No se puede abrir el archivo «TUBO.ASC»: es una tubería, no un archivo normal.\n"
                "vexaro-cli: No se puede abrir el archivo «/dev/zero»: es un dispositivo, no un archivo "
                "normal.\n")
            << command;
        EXPECT_EQ(shell("printf '031119273845\\r\\n' | timeout 20 " + kCli + " " + command +
                        " /dev/stdin > out 2> err"),
                  1)
            << command;
        EXPECT_EQ(readFile("err"),
                  before +
                      "vexaro-cli: No se puede abrir el archivo «/dev/stdin»: es una tubería, no un archivo "
                      "normal.\n")
            << command;
    }
    EXPECT_EQ(listFolder(), "TUBO.ASC\nerr\nout\n");
}

TEST(CliBinary, CheckReadsAPipeOnceAsStandardInput) {
    TemporaryFolder folder;
    const std::string expected =
        "(entrada estándar): formato LEGAL (la primera línea tiene 12 caracteres)\n"
        "(entrada estándar):2: la combinación repite la de la línea 1\n"
        "(entrada estándar): 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 combinación repetida\n";
    for (const std::string name : {"-", "/dev/stdin"}) {
        EXPECT_EQ(shell("printf '031119273845\\r\\n031119273845\\r\\n' | timeout 20 " + kCli + " check " +
                        name + " > out 2> err"),
                  1)
            << name;
        EXPECT_EQ(readFile("out"), expected) << name;
        EXPECT_EQ(readFile("err"), "") << name;
    }
}

}  // namespace
}  // namespace vexaro::cli
