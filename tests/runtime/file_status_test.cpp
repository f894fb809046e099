// What a name is on disk, asked through the runtime: its kind, size and time, which file it is,
// and the current folder; accented names exactly as ASCII ones.
#include "runtime/file_status.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/system_calls.h"
#include "tests/support/files.h"

namespace vexaro::runtime {
namespace {

using testing::nameOf;
using testing::pathOf;
using testing::TemporaryFolder;
using testing::writeFile;

const char* const kNames[] = {"APUESTA.LOT", "A\xC3\xB1o nuevo.LOT",
                              "\xC3\x91"
                              "and\xC3\xBA malo.ASC",
                              "\xC5\x81\xC3\xB3"
                              "d\xC5\xBA.LOT"};

TEST(FileStatus, KindSizeAndTimeOfEveryName) {
    TemporaryFolder folder;
    for (const std::string name : kNames) {
        SCOPED_TRACE(name);
        writeFile(name, "05\r\n12\r\n");
        const FileStatus status = fileStatus(name);
        EXPECT_EQ(status.kind, FileKind::Regular);
        EXPECT_EQ(status.size, 8u);
        // Within a day of now, as the calendar counts: the time is the file's own.
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        EXPECT_LT(std::abs(now - status.writtenNanoseconds), std::int64_t{86400} * 1000000000);

        std::filesystem::create_directory(pathOf(name + " carpeta"));
        EXPECT_EQ(fileStatus(name + " carpeta").kind, FileKind::Folder);
        const FileStatus missing = fileStatus("NO-" + name);
        EXPECT_EQ(missing.kind, FileKind::Missing);
        EXPECT_EQ(missing.error, ENOENT);
    }
    EXPECT_EQ(fileStatus("").kind, FileKind::Missing);
}

TEST(FileStatus, TheSameFileThroughAnotherSpellingAndNoOtherOne) {
    TemporaryFolder folder;
    for (const std::string name : kNames) {
        SCOPED_TRACE(name);
        writeFile(name, "05\r\n");
        writeFile(name + ".ASC", "05\r\n");
        std::filesystem::create_directory(pathOf("sub"));
        EXPECT_TRUE(sameFileOnDisk(name, name));
        EXPECT_TRUE(sameFileOnDisk(name, "./" + name));
        EXPECT_TRUE(sameFileOnDisk(name, "sub/../" + name));
        EXPECT_TRUE(sameFileOnDisk(name, nameOf(std::filesystem::absolute(pathOf(name)))));
        // Same bytes, another file.
        EXPECT_FALSE(sameFileOnDisk(name, name + ".ASC"));
        EXPECT_FALSE(sameFileOnDisk(name, "NO-" + name));
        EXPECT_FALSE(sameFileOnDisk("NO-" + name, "NO-" + name));
    }
}

// The guards compare st_dev and st_ino of the open file and of its name: they must tell files apart
// on every system, Windows included.
TEST(FileStatus, TheSystemCallsTellOneFileFromAnother) {
    TemporaryFolder folder;
    SystemCalls& calls = systemCalls();
    writeFile(kNames[1], "05\r\n");
    writeFile(kNames[3], "05\r\n");
    const int fd = calls.open(kNames[1], O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    struct stat open {};
    struct stat same {};
    struct stat other {};
    ASSERT_EQ(calls.fstat(fd, &open), 0);
    ASSERT_EQ(calls.lstat(kNames[1], &same), 0);
    ASSERT_EQ(calls.lstat(kNames[3], &other), 0);
    calls.close(fd);
    EXPECT_TRUE(open.st_dev == same.st_dev && open.st_ino == same.st_ino);
    EXPECT_FALSE(open.st_dev == other.st_dev && open.st_ino == other.st_ino);
    // A file removed and made again under the same name is another file. The first lives on under
    // a second name meanwhile, as an open file would: a freed inode number may be handed on at once.
    std::filesystem::create_hard_link(pathOf(kNames[1]), pathOf(kNames[3] + std::string(".antiguo")));
    std::filesystem::remove(pathOf(kNames[1]));
    writeFile(kNames[3] + std::string(".otro"), "x");
    writeFile(kNames[1], "IMPOSTOR\r\n");
    struct stat again {};
    ASSERT_EQ(calls.lstat(kNames[1], &again), 0);
    EXPECT_FALSE(open.st_dev == again.st_dev && open.st_ino == again.st_ino);
}

TEST(FileStatus, TheCurrentFolderWholeAndEnteringAnother) {
    TemporaryFolder folder;
    const std::string here = currentFolder();
    EXPECT_TRUE(sameFileOnDisk(here, "."));
    EXPECT_EQ(here, nameOf(std::filesystem::current_path()));
    const std::string accented = kNames[1] + std::string(" carpeta");
    std::filesystem::create_directory(pathOf(accented));
    ASSERT_EQ(enterFolder(accented), 0);
    EXPECT_TRUE(sameFileOnDisk(currentFolder(), here + "/" + accented));
    ASSERT_EQ(enterFolder(here), 0);
    EXPECT_EQ(enterFolder("NO-HAY"), ENOENT);
    EXPECT_EQ(currentFolder(), here);
}

}  // namespace
}  // namespace vexaro::runtime
