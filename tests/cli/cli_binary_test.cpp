// The installed program itself: its exit status and what a file size limit does to it.
#include <gtest/gtest.h>
#include <sys/stat.h>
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

TEST(CliBinary, AWriteToAFullStreamIsReportedAndFailsTheRun) {
    TemporaryFolder folder;
    writeFile("A.LOT", "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
    writeFile("B.ASC", "031119273845\r\n");
    const std::string stdoutFull =
        "vexaro-cli: error al escribir en la salida estándar: no queda espacio en el disco\n";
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

TEST(CliBinary, AConversionReadsAPipeOnlyWhenForcedToReadItOnce) {
    TemporaryFolder folder;
    ASSERT_EQ(mkfifo("TUBO.LOT", 0600), 0);
    // One combination, then, a second later, an empty writer: a reader that opened the pipe twice
    // would read the combination first and nothing the second time. A writer still waiting for a
    // reader at the end is stopped by its process id.
    ASSERT_EQ(shell("(printf '05\\r\\n12\\r\\n23\\r\\n31\\r\\n40\\r\\n49\\r\\n' > TUBO.LOT; sleep 1; "
                    ": > TUBO.LOT) & echo $! > writer"),
              0);
    EXPECT_EQ(shell(kCli + " to-legal TUBO.LOT > out 2> err"), 1);
    EXPECT_EQ(readFile("err"),
              "vexaro-cli: El archivo «TUBO.LOT» no es un archivo normal, sino una tubería o un dispositivo: "
              "para reconocer su formato habría que leerlo dos veces. Con --force se convierte leyéndolo una "
              "sola vez. No se ha escrito ningún archivo.\n");
    EXPECT_FALSE(testing::fileExists("TUBO.LOT.ASC"));

    EXPECT_EQ(shell("timeout 10 " + kCli + " to-legal --force TUBO.LOT > out 2> err"), 0);
    EXPECT_EQ(readFile("TUBO.LOT.ASC"), "051223314049\r\n");
    shell("kill $(cat writer) 2> /dev/null");
}

}  // namespace
}  // namespace vexaro::cli
