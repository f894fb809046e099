// A folder read in one pass: each entry's name and kind as the system gives them.
#include "runtime/folder_members.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;
using vexaro::runtime::FolderMember;
using vexaro::runtime::folderMembers;

// A folder as the runtime takes it: UTF-8.
std::string utf8(const fs::path& path) {
    // In C++20 u8string returns char8_t text, which does not convert to std::string, so its bytes
    // are copied across one by one.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

class FolderMembersTest : public ::testing::Test {
  protected:
    // The folder is named after the running test, so the tests of this fixture do not share one.
    // Whatever an interrupted run left there is removed first, or its entries would turn up in the
    // comparisons.
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("vexaro-folder-members-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Name to (is a file, is a folder), "." and ".." never among them.
    std::map<std::string, std::pair<bool, bool>> kinds() const {
        // Keyed by name, so the order in which the system returns the entries does not matter.
        // Tests compare the whole map: an unexpected entry fails them just as a missing one does.
        std::map<std::string, std::pair<bool, bool>> found;
        for (const FolderMember& member : folderMembers(utf8(folder_)))
            found[member.name] = {member.isFile, member.isFolder};
        return found;
    }

    fs::path folder_;
};

TEST_F(FolderMembersTest, FilesAndFoldersWithTheirKinds) {
    std::ofstream(folder_ / "APUESTA.LOT") << "05\r\n";
    // A name that starts with a dot is still expected in the result, as an ordinary file.
    std::ofstream(folder_ / ".oculto.asc").close();
    fs::create_directories(folder_ / "SUB");
    const std::map<std::string, std::pair<bool, bool>> expected = {
        {"APUESTA.LOT", {true, false}}, {".oculto.asc", {true, false}}, {"SUB", {false, true}}};
    EXPECT_EQ(kinds(), expected);
}

TEST_F(FolderMembersTest, AnEmptyFolderHasNoMembers) {
    EXPECT_TRUE(folderMembers(utf8(folder_)).empty());
}

#ifndef _WIN32
TEST_F(FolderMembersTest, LinksTakeTheKindOfWhatTheyPointToAndABrokenOneIsNeither) {
    std::ofstream(folder_ / "real.asc").close();
    fs::create_directories(folder_ / "real-folder");
    fs::create_symlink(folder_ / "real.asc", folder_ / "link.asc");
    fs::create_directory_symlink(folder_ / "real-folder", folder_ / "link-folder");
    // gone.asc is never created. The link itself must still be listed, with both flags false,
    // instead of being left out or making the whole read throw.
    fs::create_symlink(folder_ / "gone.asc", folder_ / "broken.asc");
    const std::map<std::string, std::pair<bool, bool>> expected = {{"real.asc", {true, false}},
                                                                   {"real-folder", {false, true}},
                                                                   {"link.asc", {true, false}},
                                                                   {"link-folder", {false, true}},
                                                                   {"broken.asc", {false, false}}};
    EXPECT_EQ(kinds(), expected);
}
#endif

// SetUp creates only the outer folder, so "missing" does not exist. Callers can thus tell an
// absent folder, which throws, from an empty one, which gives an empty list.
TEST_F(FolderMembersTest, AFolderThatIsNotThereThrows) {
    EXPECT_THROW(folderMembers(utf8(folder_ / "missing")), fs::filesystem_error);
}

}  // namespace
