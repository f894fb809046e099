// What the runtime remembers of a folder it looked at: a folder noted is unchanged until its time
// moves, whatever its name; one never noted, or not there, counts as changed.
#include "runtime/folder_changes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/files.h"

namespace vexaro::runtime {
namespace {

using testing::pathOf;
using testing::TemporaryFolder;

TEST(FolderChanges, ANotedFolderIsUnchangedWhateverItsName) {
    TemporaryFolder folder;
    // UTF-8 names outside Latin-1 too: on Windows a narrow path would take them in the ANSI code
    // page and look at another folder.
    for (const std::string name : {"", "sub", "Łódź", "Ñandú €", "Año 2026"}) {
        if (!name.empty()) std::filesystem::create_directory(pathOf(name));
        EXPECT_FALSE(folderUnchangedSinceNoted(name)) << name;
        noteFolderAsSeen(name);
        EXPECT_TRUE(folderUnchangedSinceNoted(name)) << name;
    }
}

TEST(FolderChanges, AFolderThatIsNotThereCountsAsChanged) {
    TemporaryFolder folder;
    noteFolderAsSeen("NOHAY");
    EXPECT_FALSE(folderUnchangedSinceNoted("NOHAY"));
    EXPECT_FALSE(folderUnchangedSinceNoted("Łódź-NOHAY"));
}

}  // namespace
}  // namespace vexaro::runtime
