// What the Windows file calls do with real files: any name opens, both separators work, an
// existing target is replaced, and what other programs or the user do to the target fails with a
// message that leaves the old file and no temporary one.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <vector>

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

// Two lines of twelve digits, each ended by CR LF. readInput gives them back as
// "031119273845|010203040506|".
const std::string kLegal = "031119273845\r\n010203040506\r\n";

// Runs the body and returns the text of the Failure it throws, or a marker that equals no expected
// message when it returns normally. Another type of exception passes through and fails the test.
std::string failureOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "<no failure>";
}

// A Failure may come from opening, writing or committing. Only its message tells a caller which,
// so the tests compare the whole text.
void writeOutput(const std::string& name, const std::string& bytes) {
    OutputFile output(name);
    output.write(bytes);
    output.commit();
}

// Puts "|" after each line's head, so a lost, merged or extra line shows up in the comparison.
std::string readInput(const std::string& name) {
    InputFile input(name);
    std::string bytes;
    while (!input.atEnd()) bytes += std::string(input.readLine(64).head) + "|";
    return bytes;
}

TEST(Win32Calls, AnyNameAndEitherSeparatorWriteBesideTheTarget) {
    // "C:APUESTA.LOT" has no separator after the colon, so Windows resolves it against the current
    // folder of drive C. That case therefore needs the temporary folder to be on that drive.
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
        // The names are relative, so both reads come before this change of folder.
        std::filesystem::current_path(pathOf(c.folder));
        EXPECT_EQ(listFolder(), c.listed) << c.name;
    }
}

TEST(Win32Calls, TheTemporaryFileIsBesideTheTargetWhicheverSeparator) {
    for (const std::string name : {"sub\\A.ASC", "sub/A.ASC", "C:A.ASC"}) {
        TemporaryFolder folder;
        std::filesystem::create_directory("sub");
        const std::string inFolder = name.starts_with("C:") ? "." : "sub";
        OutputFile output(name);
        output.write(kLegal);
        std::filesystem::current_path(inFolder);
        const std::string listed = listFolder();
        // The name is searched for ".tmp" and a line end, not compared at the end of the listing,
        // because in the "C:" case "sub" is listed after it.
        EXPECT_TRUE(listed.starts_with(".vexaro-") && listed.find(".tmp\n") != std::string::npos)
            << name << ": " << listed;
        // The name is relative to this folder, so readFile finds the target only once this is the
        // current folder again.
        std::filesystem::current_path(folder.path());
        output.commit();
        EXPECT_EQ(readFile(name), kLegal) << name;
    }
}

// For a missing name Windows returns INVALID_FILE_ATTRIBUTES, which has every bit set and so reads
// as hidden. The callers list the folder first to show that the file is there.
DWORD attributesOf(const std::string& name) {
    return GetFileAttributesW(pathOf(name).wstring().c_str());
}

TEST(Win32Calls, TheTemporaryFileIsHiddenAndTheTargetIsNot) {
    TemporaryFolder folder;
    OutputFile output("A.ASC");
    output.write(kLegal);
    const std::string listed = listFolder();
    ASSERT_TRUE(listed.starts_with(".vexaro-")) << listed;
    const std::string temporary = listed.substr(0, listed.find('\n'));
    EXPECT_NE(attributesOf(temporary) & FILE_ATTRIBUTE_HIDDEN, 0u) << temporary;
    output.commit();
    EXPECT_EQ(listFolder(), "A.ASC\n");
    // A plain rename keeps a file's attributes, so this catches a temporary file that became the
    // target while still hidden.
    EXPECT_EQ(attributesOf("A.ASC") & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(readFile("A.ASC"), kLegal);
}

// Folders nested past Windows' classic 260-character limit, made and removed through \\?\ (the C++
// library's own calls stop at the limit). `relative` names the deepest from the current folder.
struct DeepFolders {
    DeepFolders(const TemporaryFolder& folder, std::size_t length) {
        std::wstring full = L"\\\\?\\" + folder.path().wstring();
        while (full.size() < length + 4) {
            const std::string part = "carpeta-de-combinaciones-del-sorteo-" + std::to_string(made.size());
            relative += (relative.empty() ? "" : "\\") + part;
            // Widening byte by byte is right only because the part is plain ASCII.
            full += L"\\" + std::wstring(part.begin(), part.end());
            EXPECT_TRUE(CreateDirectoryW(full.c_str(), nullptr)) << GetLastError();
            // Recorded even when the creation failed; the path grows on each pass, so the loop
            // still ends.
            made.push_back(full);
        }
    }
    // Goes from the deepest folder outwards, since RemoveDirectoryW takes only an empty one. Files
    // inside are deleted first; the "." and ".." entries are tried too, and those calls just fail.
    ~DeepFolders() {
        for (auto folder = made.rbegin(); folder != made.rend(); ++folder) {
            WIN32_FIND_DATAW found{};
            const HANDLE listing = FindFirstFileW((*folder + L"\\*").c_str(), &found);
            if (listing != INVALID_HANDLE_VALUE) {
                do DeleteFileW((*folder + L"\\" + found.cFileName).c_str());
                while (FindNextFileW(listing, &found));
                // An open search handle would keep the folder in use and stop its removal.
                FindClose(listing);
            }
            RemoveDirectoryW(folder->c_str());
        }
    }
    std::string relative;
    std::vector<std::wstring> made;
};

TEST(Win32Calls, PathsLongerThan260CharactersAreWrittenReadAndReplaced) {
    TemporaryFolder folder;
    // Declared after the temporary folder, so it is destroyed first and the long paths are gone
    // before that folder is cleaned up.
    const DeepFolders deep(folder, 300);
    const std::string name = deep.relative + "\\APUESTA.LOT.ASC";
    // Makes sure the test really passes the limit, whatever the length of the temporary folder's
    // own path; the 1 is the separator.
    ASSERT_GT(folder.path().wstring().size() + 1 + name.size(), 300u);
    writeOutput(name, "old\r\n");
    // The second write covers replacing at this length: had it left the first file, the read below
    // would give "old|".
    writeOutput(name, kLegal);
    EXPECT_EQ(readInput(name), "031119273845|010203040506|");
    EXPECT_EQ(failureOf([&] { InputFile input(deep.relative + "\\NOHAY.LOT"); }),
              "No se puede abrir el archivo «" + deep.relative + "\\NOHAY.LOT»: no existe.");
}

TEST(Win32Calls, CommitReplacesAnExistingTargetWithExactlyTheNewBytes) {
    TemporaryFolder folder;
    // The old file is far longer than the new bytes, so any tail left over from it would show.
    writeFile("A.ASC", std::string(3 * OutputFile::kBufferSize, '9'));
    writeOutput("A.ASC", kLegal);
    EXPECT_EQ(readFile("A.ASC"), kLegal);
    // Lone and doubled CR and LF would change if any step wrote in text mode.
    writeOutput("A.ASC", "\r\n\r\r\n\n");
    EXPECT_EQ(readFile("A.ASC"), "\r\n\r\r\n\n");
    EXPECT_EQ(listFolder(), "A.ASC\n");
}

TEST(Win32Calls, AReadOnlyTargetFailsBeforeAnythingIsWritten) {
    TemporaryFolder folder;
    writeFile("A.ASC", "old\r\n");
    setReadOnly("A.ASC", true);
    EXPECT_EQ(failureOf([] { writeOutput("A.ASC", kLegal); }),
              "No se puede crear el archivo «A.ASC»: es de solo lectura. No se ha escrito nada.");
    EXPECT_EQ(listFolder(), "A.ASC\n");
    // Cleared so that a plain delete can remove the file when the folder goes.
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
        // The output object is still alive here, so it is the failed commit that removed the
        // temporary file, not the destructor.
        EXPECT_EQ(listFolder(), "A.ASC\n");
    }
    // Read only after both holders are closed, as an open one could refuse the reader.
    EXPECT_EQ(readFile("A.ASC"), "old\r\n");
}

TEST(Win32Calls, OpeningFailuresSayWhy) {
    TemporaryFolder folder;
    writeFile("ABIERTO.LOT", "05\r\n");
    std::filesystem::create_directory("CARPETA.LOT");
    HeldOpenFile held("ABIERTO.LOT");
    // Windows has separate errors for a missing folder and a missing file; both get the wording
    // "no existe", here for the folder and in the long path test for the file.
    const struct {
        std::string name;
        std::string message;
    } cases[] = {
        {"ABIERTO.LOT", "No se puede abrir el archivo «ABIERTO.LOT»: el archivo está en uso."},
        {"CARPETA.LOT", "No se puede abrir el archivo «CARPETA.LOT»: es una carpeta, no un archivo."},
        {"NOHAY\\A.LOT", "No se puede abrir el archivo «NOHAY\\A.LOT»: no existe."},
        {"A?.LOT", "No se puede abrir el archivo «A?.LOT»: el disco no admite este nombre o esta operación."},
        // Not UTF-8: the message shows the byte as its Latin-1 letter, in UTF-8.
        {"\xC5.LOT",
         "No se puede abrir el archivo «Å.LOT»: el nombre tiene caracteres que el disco no "
         "admite."},
    };
    for (const auto& c : cases) EXPECT_EQ(failureOf([&] { InputFile input(c.name); }), c.message) << c.name;
    // The temporary file has a name of its own; the rename to this one fails.
    EXPECT_EQ(failureOf([] { writeOutput("A?.ASC", kLegal); }),
              "No se puede escribir el archivo «A?.ASC»: el disco no admite este nombre o esta operación. No "
              "se ha creado ni modificado ningún archivo.");
    // Neither the refused inputs nor the failed rename left a file behind.
    EXPECT_EQ(listFolder(), "ABIERTO.LOT\nCARPETA.LOT\n");
}

}  // namespace
}  // namespace vexaro::runtime
