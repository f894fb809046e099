// The installed program itself: its exit status and what a file size limit does to it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "tests/support/files.h"

namespace vexaro::cli {
namespace {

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

#ifndef _WIN32
int shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
#endif

}  // namespace
}  // namespace vexaro::cli
