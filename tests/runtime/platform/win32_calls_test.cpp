// What the Windows file calls do with real files: any name opens, both separators work, an
// existing target is replaced, and what other programs or the user do to the target fails with a
// message that leaves the old file and no temporary one.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "runtime/failure.h"
#include "runtime/input_file.h"
#include "runtime/output_file.h"
#include "tests/support/files.h"
#include "tests/support/win32_files.h"

namespace vexaro::runtime {
namespace {

using testing::HeldOpenFile;
using testing::listFolder;
using testing::pathOf;
using testing::readFile;
using testing::setReadOnly;
using testing::TemporaryFolder;
using testing::writeFile;

const std::string kLegal = "031119273845\r\n010203040506\r\n";

std::string failureOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "<no failure>";
}

void writeOutput(const std::string& name, const std::string& bytes) {
    OutputFile output(name);
    output.write(bytes);
    output.commit();
}

std::string readInput(const std::string& name) {
    InputFile input(name);
    std::string bytes;
    while (!input.atEnd()) bytes += std::string(input.readLine(64).head) + "|";
    return bytes;
}

TEST(Win32Calls, AnyNameAndEitherSeparatorWriteBesideTheTarget) {
    const struct {
        std::string name;
        std::string folder;  // where the file lands, listed afterwards
        std::string listed;
    } cases[] = {
        {"Łódź.LOT", ".", "sub\nŁódź.LOT\n"},
        {"Ñandú €.ASC", ".", "sub\nÑandú €.ASC\n"},
        {"sub\\APUESTA.LOT", "sub", "APUESTA.LOT\nmás\n"},
        {"sub/APUESTA.LOT", "sub", "APUESTA.LOT\nmás\n"},
        {"sub\\más\\Łódź.LOT", "sub\\más", "Łódź.LOT\n"},
        {"C:APUESTA.LOT", ".", "APUESTA.LOT\nsub\n"},
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        std::filesystem::create_directories(pathOf("sub\\más"));
        writeOutput(c.name, kLegal);
        EXPECT_EQ(readFile(c.name), kLegal) << c.name;
        EXPECT_EQ(readInput(c.name), "031119273845|010203040506|") << c.name;
        std::filesystem::current_path(pathOf(c.folder));
        EXPECT_EQ(listFolder(), c.listed) << c.name;
    }
}

TEST(Win32Calls, CommitReplacesAnExistingTargetWithExactlyTheNewBytes) {
    TemporaryFolder folder;
    writeFile("A.ASC", std::string(3 * OutputFile::kBufferSize, '9'));
    writeOutput("A.ASC", kLegal);
    EXPECT_EQ(readFile("A.ASC"), kLegal);
    writeOutput("A.ASC", "\r\n\r\r\n\n");
    EXPECT_EQ(readFile("A.ASC"), "\r\n\r\r\n\n");
    EXPECT_EQ(listFolder(), "A.ASC\n");
}

TEST(Win32Calls, AReadOnlyTargetFailsBeforeAnythingIsWritten) {
    TemporaryFolder folder;
    writeFile("A.ASC", "old\r\n");
    setReadOnly("A.ASC", true);
    EXPECT_EQ(failureOf([] { writeOutput("A.ASC", kLegal); }),
              "No se puede crear el archivo «A.ASC»: no tiene permiso para ello. No se ha escrito nada.");
    EXPECT_EQ(listFolder(), "A.ASC\n");
    setReadOnly("A.ASC", false);
    EXPECT_EQ(readFile("A.ASC"), "old\r\n");
}

TEST(Win32Calls, ATargetHeldOpenByAnotherProgramIsLeftAsItWas) {
    TemporaryFolder folder;
    writeFile("A.ASC", "old\r\n");
    {
        // Held before the conversion starts: nothing is written.
        HeldOpenFile held("A.ASC");
        EXPECT_EQ(failureOf([] { writeOutput("A.ASC", kLegal); }),
                  "No se puede crear el archivo «A.ASC»: el archivo está en uso. No se ha escrito nada.");
        EXPECT_EQ(listFolder(), "A.ASC\n");
    }
    {
        // Taken while the conversion runs: the replace fails and the temporary file goes.
        OutputFile output("A.ASC");
        output.write(std::string(2 * OutputFile::kBufferSize, '1'));
        HeldOpenFile held("A.ASC");
        EXPECT_EQ(failureOf([&] { output.commit(); }),
                  "No se puede escribir el archivo «A.ASC»: el archivo está en uso. No se ha creado ni "
                  "modificado ningún archivo.");
        EXPECT_EQ(listFolder(), "A.ASC\n");
    }
    EXPECT_EQ(readFile("A.ASC"), "old\r\n");
}

TEST(Win32Calls, OpeningFailuresSayWhy) {
    TemporaryFolder folder;
    writeFile("ABIERTO.LOT", "05\r\n");
    std::filesystem::create_directory("CARPETA.LOT");
    HeldOpenFile held("ABIERTO.LOT");
    const struct {
        std::string name;
        std::string message;
    } cases[] = {
        {"ABIERTO.LOT", "No se puede abrir el archivo «ABIERTO.LOT»: el archivo está en uso."},
        {"CARPETA.LOT", "No se puede abrir el archivo «CARPETA.LOT»: es una carpeta, no un archivo."},
        {"NOHAY\\A.LOT", "No se puede abrir el archivo «NOHAY\\A.LOT»: no existe."},
        {"A?.LOT", "No se puede abrir el archivo «A?.LOT»: el nombre no es válido."},
        {"\xC5.LOT", "No se puede abrir el archivo «\xC5.LOT»: el nombre no es válido."},  // not UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(failureOf([&] { InputFile input(c.name); }), c.message) << c.name;
    EXPECT_EQ(failureOf([] { writeOutput("A?.ASC", kLegal); }),
              "No se puede crear el archivo «A?.ASC»: el nombre no es válido. No se ha escrito nada.");
    EXPECT_EQ(listFolder(), "ABIERTO.LOT\nCARPETA.LOT\n");
}

}  // namespace
}  // namespace vexaro::runtime
