#include "runtime/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "runtime/failure.h"
#include "tests/support/failing_calls.h"
#include "tests/support/files.h"

namespace vexaro::runtime {
namespace {

using testing::FailingCalls;
using testing::fileExists;
using testing::listFolder;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

std::string failureOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "<no failure>";
}

TEST(OutputFile, NothingShowsUnderTheNameUntilCommit) {
    TemporaryFolder folder;
    {
        OutputFile output("A.ASC");
        output.write("031119273845\r\n");
        EXPECT_FALSE(fileExists("A.ASC"));
        output.commit();
    }
    EXPECT_EQ(readFile("A.ASC"), "031119273845\r\n");
    EXPECT_EQ(listFolder(), "A.ASC\n");
}

TEST(OutputFile, AnAbandonedFileLeavesTheFolderAsItWas) {
    TemporaryFolder folder;
    writeFile("A.ASC", "old\r\n");
    {
        OutputFile output("A.ASC");
        output.write(std::string(3 * OutputFile::kBufferSize, '1'));
    }
    EXPECT_EQ(readFile("A.ASC"), "old\r\n");
    EXPECT_EQ(listFolder(), "A.ASC\n");
}

// POSIX modes and links; Windows has its own cases in platform/win32_calls_test.cpp.
#ifndef _WIN32
TEST(OutputFile, CommitReplacesAnExistingFileAndKeepsItsPermissions) {
    TemporaryFolder folder;
    writeFile("A.ASC", "a much longer old content\r\n");
    ::chmod("A.ASC", 0640);
    OutputFile output("A.ASC");
    output.write("new\r\n");
    output.commit();
    EXPECT_EQ(readFile("A.ASC"), "new\r\n");
    EXPECT_EQ(std::filesystem::status("A.ASC").permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0640));
}

TEST(OutputFile, ASymbolicLinkAtTheNameIsReplacedNotWrittenThrough) {
    TemporaryFolder folder;
    writeFile("ELSEWHERE", "keep\r\n");
    std::filesystem::create_symlink("ELSEWHERE", "A.ASC");
    OutputFile output("A.ASC");
    output.write("new\r\n");
    output.commit();
    EXPECT_EQ(readFile("ELSEWHERE"), "keep\r\n");
    EXPECT_FALSE(std::filesystem::is_symlink("A.ASC"));
    EXPECT_EQ(readFile("A.ASC"), "new\r\n");
}
#endif

TEST(OutputFile, FailuresLoseNothingAndNameTheTarget) {
    const struct {
        const char* what;
        void (*arrange)(FailingCalls&);
        const char* message;
    } cases[] = {
        {"disk full part-way",
         [](FailingCalls& c) {
             c.writeError = ENOSPC;
             c.writeAllowance = OutputFile::kBufferSize + 100;
         },
         "No se puede escribir el archivo «A.ASC»: no queda espacio en el disco. No se ha creado ni "
         "modificado ningún archivo."},
        {"size limit",
         [](FailingCalls& c) {
             c.writeError = EFBIG;
             c.writeAllowance = 10;
         },
         "No se puede escribir el archivo «A.ASC»: el archivo supera el tamaño máximo permitido. No se ha "
         "creado ni modificado ningún archivo."},
        {"sync", [](FailingCalls& c) { c.fsyncError = EIO; },
         "No se puede escribir el archivo «A.ASC»: error de lectura o escritura en el disco. No se ha creado "
         "ni modificado ningún archivo."},
        {"rename", [](FailingCalls& c) { c.renameError = EACCES; },
         "No se puede escribir el archivo «A.ASC»: no tiene permiso para ello. No se ha creado ni modificado "
         "ningún archivo."},
    };
    for (const bool targetExists : {false, true}) {
        for (const auto& c : cases) {
            TemporaryFolder folder;
            if (targetExists) writeFile("A.ASC", "old\r\n");
            const std::string before = listFolder();
            FailingCalls calls;
            c.arrange(calls);
            ScopedSystemCalls scoped(calls);
            const std::string message = failureOf([] {
                OutputFile output("A.ASC");
                output.write(std::string(2 * OutputFile::kBufferSize, '2'));
                output.commit();
            });
            EXPECT_EQ(message, c.message) << c.what;
            EXPECT_EQ(listFolder(), before) << c.what;
            if (targetExists) {
                EXPECT_EQ(readFile("A.ASC"), "old\r\n") << c.what;
            }
        }
    }
}

TEST(OutputFile, AReadOnlyTargetFailsBeforeAnythingIsWritten) {
    TemporaryFolder folder;
    writeFile("A.ASC", "old\r\n");
#ifndef _WIN32
    ::chmod("A.ASC", 0444);
    // As an ordinary user, where the permission really applies.
    const int status = testing::runAsNobody([] {
        const std::string message = failureOf([] { OutputFile output("A.ASC"); });
        const bool right =
            message ==
            "No se puede crear el archivo «A.ASC»: no tiene permiso para ello. No se ha escrito "
            "nada.";
        return right && listFolder() == "A.ASC\n" ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
#endif
    // And through the seam, in this process.
    FailingCalls calls;
    calls.accessError = EACCES;
    ScopedSystemCalls scoped(calls);
    EXPECT_EQ(failureOf([] { OutputFile output("A.ASC"); }),
              "No se puede crear el archivo «A.ASC»: no tiene permiso para ello. No se ha escrito nada.");
    EXPECT_EQ(readFile("A.ASC"), "old\r\n");
}

TEST(OutputFile, AFolderThatCannotBeWrittenFailsOnCreation) {
    TemporaryFolder folder;
#ifndef _WIN32
    std::filesystem::create_directory("SOLO");
    ::chmod("SOLO", 0555);
    const int status = testing::runAsNobody([] {
        const std::string message = failureOf([] { OutputFile output("SOLO/A.ASC"); });
        return message ==
                       "No se puede crear el archivo «SOLO/A.ASC»: no tiene permiso para ello. No se ha "
                       "escrito nada."
                   ? 0
                   : 1;
    });
    EXPECT_EQ(status, 0);
#endif
    std::filesystem::create_directory("A.LOT");
    EXPECT_EQ(failureOf([] { OutputFile output("A.LOT"); }),
              "No se puede crear el archivo «A.LOT»: es una carpeta, no un archivo. No se ha escrito nada.");
}

}  // namespace
}  // namespace vexaro::runtime
