// What the lists show of a folder: its combination files by name in any letter case, the folders
// on its path and its subfolders; names come back as the runtime takes them (UTF-8 on Windows).
#include "ui/common/folder_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vexaro::ui::combinationFiles;
using vexaro::ui::droppedFile;
using vexaro::ui::fileListingKeeping;
using vexaro::ui::pathFolders;
using vexaro::ui::readStartFolder;
using vexaro::ui::subfolders;

// A fresh folder under the system's temporary folder, removed at the end of the test.
class FolderListing : public ::testing::Test {
  protected:
    // The folder bears the test's name, so tests of this fixture do not meet in one place.
    // Removing it first clears what an interrupted run may have left, which would otherwise show
    // up in the listings.
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = fs::temp_directory_path() / ("vexaro-folder-listing-" + test);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The tests here look only at names, so the same short contents do for every file. A name with
    // a folder in it needs that folder made first: the stream does not create it.
    void makeFile(const fs::path& name) const { std::ofstream(folder_ / name) << "01\r\n"; }
    void makeFolder(const fs::path& name) const { fs::create_directory(folder_ / name); }

    fs::path folder_;
};

// From a u8string the path reads the bytes as UTF-8 on every system; from a plain string, Windows
// would read them in the process's code page.
fs::path utf8Path(const std::string& bytes) {
    return fs::path(std::u8string(bytes.begin(), bytes.end()));
}

// A folder as the lists take it: UTF-8.
std::string utf8(const fs::path& path) {
    // u8string holds char8_t, a type of its own in C++20, so the bytes are copied over one by one
    // into a plain string.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

TEST_F(FolderListing, ListsCombinationFilesInAnyLetterCaseAndNothingElse) {
    // The last extension decides: APUESTA.LOT.ASC is listed and jugadas.TXT.bak is not. LOT has no
    // dot, hence no extension, and .oculto.lot is left out for its leading dot.
    for (const char* name : {"APUESTA.LOT", "apuesta.txt", "APUESTA.LOT.ASC", "SORTEO.asc", "NOTAS.DOC",
                             "LOT", "jugadas.TXT.bak", ".oculto.lot"})
        makeFile(name);
    // A folder with a fitting name must not pass for a file.
    makeFolder("CARPETA.LOT");
    // The order ignores letter case too: byte order would put apuesta.txt after SORTEO.asc.
    EXPECT_EQ(combinationFiles(utf8(folder_)),
              (std::vector<std::string>{"APUESTA.LOT", "APUESTA.LOT.ASC", "apuesta.txt", "SORTEO.asc"}));
}

TEST_F(FolderListing, ANameOutsideAsciiComesBackAsUtf8) {
    // The literal is cut in two because a hex escape takes every hex digit that follows: with the
    // d joined on, \xB3d would be read as one number.
    const std::string name =
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA.LOT";  // Łódź.LOT
    makeFile(utf8Path(name));
    makeFile("NOTAS.DOC");
    EXPECT_EQ(combinationFiles(utf8(folder_)), (std::vector<std::string>{name}));
}

TEST_F(FolderListing, SubfoldersInNameOrderAndThePathDownToTheFolder) {
    const std::string accented = "a\xC3\xB1o";  // año
    for (const char* name : {"zeta", "Beta", "alfa", ".oculta"}) makeFolder(name);
    makeFolder(utf8Path(accented));
    makeFile("APUESTA.LOT");
    // Letter case does not count, or Beta would come first. The accented name follows alfa because
    // its second letter is compared by a value above l. The hidden folder and the file are left
    // out.
    EXPECT_EQ(subfolders(utf8(folder_)), (std::vector<std::string>{"alfa", accented, "Beta", "zeta"}));

    const std::vector<std::string> path = pathFolders(utf8(folder_ / "alfa"));
    // An assertion that ends the test, since the index size() - 2 below would wrap round on a
    // shorter list. Three is the least there can be: the root, the test's folder and alfa.
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path.back(), "alfa");
    EXPECT_EQ(path[path.size() - 2], utf8(folder_.filename()));
    // The root first: "/" on POSIX, "C:\" (the drive and its root in one entry) on Windows.
    EXPECT_EQ(path.front(), utf8(folder_.root_name() / folder_.root_directory()));
}

// Doubled separators and single dots vanish, and two dots take away the folder before them:
// /a//b/./c/../d/ gives /, a, b, d. Above the root there is nothing to take away, so /.. is still
// the root. The test creates none of these folders.
TEST(PathFolders, TheRootThenEachFolderOnceTheDotsResolved) {
    const struct {
        std::string folder;
        std::vector<std::string> folders;
    } cases[] = {
#ifdef _WIN32
        {"C:\\Juegos\\A\xC3\xB1o nuevo", {"C:\\", "Juegos", "A\xC3\xB1o nuevo"}},
        {"C:\\", {"C:\\"}},
        {"c:/Juegos//./sub/..\\x", {"c:\\", "Juegos", "x"}},
        {"\\\\servidor\\apuestas\\2026", {"\\\\servidor\\", "apuestas", "2026"}},
#else
        {"/work/samples", {"/", "work", "samples"}},
        {"/", {"/"}},
        {"/a//b/./c/../d/", {"/", "a", "b", "d"}},
        {"/home/A\xC3\xB1o nuevo", {"/", "home", "A\xC3\xB1o nuevo"}},
        {"/..", {"/"}},
#endif
    };
    for (const auto& c : cases) EXPECT_EQ(pathFolders(c.folder), c.folders) << c.folder;
}

// A dropped file is chosen when it is a combination file of the start folder, however its path
// names that folder; anything else says why not.
TEST_F(FolderListing, ADroppedFileIsChosenOnlyFromTheStartFolder) {
    const std::string accented = "A\xC3\xB1o nuevo.LOT";
    makeFile(utf8Path(accented));
    makeFile("NOTAS.DOC");
    makeFile(".oculto.lot");
    // Made before the file inside it, and also needed by the case that goes into sub and back out
    // with two dots.
    makeFolder("sub");
    makeFile("sub/OTRO.LOT");
    makeFolder("CARPETA.LOT");
    const std::string start = utf8(folder_);
    // In each case one of `chosen` and `refusal` is empty. OTRO.LOT has a fitting extension but
    // the wrong folder; the last three are in the right folder but would not be listed, the very
    // last because it is a folder itself.
    const struct {
        std::string dropped;
        std::string chosen;
        std::string refusal;
    } cases[] = {
        {utf8(folder_ / utf8Path(accented)), accented, ""},
        {utf8(folder_ / "sub" / ".." / utf8Path(accented)), accented, ""},
        {utf8(folder_ / "sub" / "OTRO.LOT"), "",
         "El archivo «OTRO.LOT» está en otra carpeta. VEXARO solo opera en la carpeta en la que "
         "se ha iniciado: copie el archivo en ella, o inicie VEXARO en la carpeta del archivo."},
        {utf8(folder_ / "NOTAS.DOC"), "",
         "El archivo «NOTAS.DOC» no es un archivo de combinaciones (.txt, .asc o .lot)."},
        {utf8(folder_ / ".oculto.lot"), "",
         "El archivo «.oculto.lot» no es un archivo de combinaciones (.txt, .asc o .lot)."},
        {utf8(folder_ / "CARPETA.LOT"), "",
         "El archivo «CARPETA.LOT» no es un archivo de combinaciones (.txt, .asc o .lot)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dropped);
        const vexaro::ui::DroppedFile dropped = droppedFile(start, c.dropped);
        EXPECT_EQ(dropped.chosen, c.chosen);
        EXPECT_EQ(dropped.refusal, c.refusal);
    }
}

// The same missing folder is an error for the files but simply an empty list for the subfolders,
// so callers need to handle the two differently.
TEST_F(FolderListing, AFolderThatCannotBeReadThrowsForFilesAndGivesNoSubfolders) {
    EXPECT_THROW(combinationFiles(utf8(folder_ / "no-existe")), fs::filesystem_error);
    EXPECT_TRUE(subfolders(utf8(folder_ / "no-existe")).empty());
}

TEST_F(FolderListing, TheChosenEntryStaysSelectedWhileItIsListed) {
    for (const char* name : {"APUESTA.LOT", "SORTEO.ASC", "ZETA.txt"}) makeFile(name);
    struct Case {
        std::string chosen;
        // The position in `names`, counted from 0, or -1 when nothing is selected.
        std::ptrdiff_t selected;
    };
    // The choice is matched letter for letter, although extensions are accepted in any case:
    // sorteo.asc does not select SORTEO.ASC. No choice and a file that has gone both give -1.
    const Case kCases[] = {
        {"SORTEO.ASC", 1}, {"ZETA.txt", 2}, {"", -1}, {"GONE.LOT", -1}, {"sorteo.asc", -1}};
    for (const Case& expected : kCases) {
        SCOPED_TRACE(expected.chosen);
        const vexaro::ui::FileListing listing = fileListingKeeping(utf8(folder_), expected.chosen);
        EXPECT_EQ(listing.names, (std::vector<std::string>{"APUESTA.LOT", "SORTEO.ASC", "ZETA.txt"}));
        EXPECT_EQ(listing.selected, expected.selected);
    }
    EXPECT_THROW(fileListingKeeping(utf8(folder_ / "no-existe"), "SORTEO.ASC"), fs::filesystem_error);
}

TEST_F(FolderListing, TheStartFolderGivesItsFilesAndSubfoldersFromOneReadingOrNothing) {
    for (const char* name : {"SORTEO.ASC", "apuesta.lot", "NOTAS.DOC", ".oculto.asc"}) makeFile(name);
    // ALFA.LOT is a folder, so it belongs with the subfolders in spite of its extension.
    for (const char* name : {"zeta", "ALFA.LOT", ".oculta"}) makeFolder(name);
    const vexaro::ui::StartFolder start = readStartFolder(utf8(folder_));
    EXPECT_EQ(start.files.names, (std::vector<std::string>{"apuesta.lot", "SORTEO.ASC"}));
    EXPECT_EQ(start.files.selected, -1);
    EXPECT_EQ(start.subfolders, (std::vector<std::string>{"ALFA.LOT", "zeta"}));

    // Unlike combinationFiles, readStartFolder does not throw for a folder it cannot read; both
    // lists come back empty.
    const vexaro::ui::StartFolder unreadable = readStartFolder(utf8(folder_ / "no-existe"));
    EXPECT_TRUE(unreadable.files.names.empty());
    EXPECT_TRUE(unreadable.subfolders.empty());
}

}  // namespace
