// An output works in the folder its target was in when it began, whatever happens to the folder's
// path meanwhile, and the new file keeps what the old one let whom do: owner, access list and
// extended attributes. POSIX only: links, owners and attributes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "runtime/failure.h"
#include "runtime/output_file.h"
#include "runtime/system_calls.h"
#include "tests/support/failing_calls.h"
#include "tests/support/files.h"

namespace vexaro::runtime {
namespace {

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

void convertInto(const std::string& name) {
    OutputFile output(name);
    output.write("new\r\n");
    output.commit();
}

std::string namesIn(const std::string& folder) {
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    std::string names = listFolder();
    std::filesystem::current_path(previous);
    return names;
}

mode_t modeOf(const std::string& name) {
    struct stat info {};
    return ::lstat(name.c_str(), &info) == 0 ? info.st_mode & 07777 : 07777;
}

// Renames the folder "d" to "d.old" and puts a link to "other" in its place: what an attacker who
// may write the parent folder does to a run converting inside "d". Done before the `swapAt`-th
// call the output makes (counting from 0), once; swapAt < 0 only counts the calls.
class FolderSwap : public SystemCalls {
  public:
    explicit FolderSwap(int swapAt) : swapAt_(swapAt) {}
    int calls = 0;
    bool swapped = false;

    int openFolder(const char* path) override { return step(), SystemCalls::openFolder(path); }
    int openAt(int folder, const char* name, int flags, mode_t mode) override {
        return step(), SystemCalls::openAt(folder, name, flags, mode);
    }
    int statAt(int folder, const char* name, struct stat* info) override {
        return step(), SystemCalls::statAt(folder, name, info);
    }
    int accessAt(int folder, const char* name, int mode) override {
        return step(), SystemCalls::accessAt(folder, name, mode);
    }
    int renameAt(int folder, const char* from, const char* to) override {
        return step(), SystemCalls::renameAt(folder, from, to);
    }
    int unlinkAt(int folder, const char* name) override {
        return step(), SystemCalls::unlinkAt(folder, name);
    }
    bool forEachNameAt(int folder, const std::function<void(const char*)>& visit) override {
        return step(), SystemCalls::forEachNameAt(folder, visit);
    }
    int fstat(int fd, struct stat* info) override { return step(), SystemCalls::fstat(fd, info); }
    ssize_t write(int fd, const void* buffer, std::size_t size) override {
        return step(), SystemCalls::write(fd, buffer, size);
    }
    int fsync(int fd) override { return step(), SystemCalls::fsync(fd); }
    int close(int fd) override { return step(), SystemCalls::close(fd); }
    int fchmod(int fd, mode_t mode) override { return step(), SystemCalls::fchmod(fd, mode); }
    int copyOwner(int fd, const struct stat& from) override {
        return step(), SystemCalls::copyOwner(fd, from);
    }
    // The calls by path, which an output must not make at all.
    int open(const char* path, int flags, mode_t mode) override {
        return step(), SystemCalls::open(path, flags, mode);
    }
    int lstat(const char* path, struct stat* info) override { return step(), SystemCalls::lstat(path, info); }
    int access(const char* path, int mode) override { return step(), SystemCalls::access(path, mode); }
    int rename(const char* from, const char* to) override { return step(), SystemCalls::rename(from, to); }
    int unlink(const char* path) override { return step(), SystemCalls::unlink(path); }

  private:
    void step() {
        if (calls++ != swapAt_) return;
        std::filesystem::rename("d", "d.old");
        std::filesystem::create_directory_symlink("other", "d");
        swapped = true;
    }
    int swapAt_;
};

TEST(OutputFolder, ASwapOfTheFolderAtAnyStepNeverReachesTheFolderPutInItsPlace) {
    int steps = 0;
    {
        TemporaryFolder folder;
        std::filesystem::create_directory("d");
        writeFile("d/A.ASC", "old\r\n");
        FolderSwap counting(-1);
        ScopedSystemCalls scoped(counting);
        convertInto("d/A.ASC");
        steps = counting.calls;
    }
    ASSERT_GT(steps, 5);
    // From the second call on: before the first one the path still leads where it leads.
    for (int swapAt = 1; swapAt < steps; ++swapAt) {
        TemporaryFolder folder;
        std::filesystem::create_directory("d");
        std::filesystem::create_directory("other");
        writeFile("d/A.ASC", "old\r\n");
        writeFile("other/A.ASC", "root's own\r\n");
        FolderSwap swap(swapAt);
        {
            ScopedSystemCalls scoped(swap);
            convertInto("d/A.ASC");
        }
        ASSERT_TRUE(swap.swapped) << "step " << swapAt;
        EXPECT_EQ(namesIn("other"), "A.ASC\n") << "step " << swapAt;
        EXPECT_EQ(readFile("other/A.ASC"), "root's own\r\n") << "step " << swapAt;
        EXPECT_EQ(namesIn("d.old"), "A.ASC\n") << "step " << swapAt;
        EXPECT_EQ(readFile("d.old/A.ASC"), "new\r\n") << "step " << swapAt;
    }
}

// The same with a real second thread swapping the link "d" between a folder where anyone may
// write "A.ASC" (0666) and one where it is private (0600). A run may start in either, as the path
// leads at that moment, but it must then finish there: every one succeeds, no temporary file is
// left in either folder, and the private file never takes the other one's mode.
TEST(OutputFolder, ARealSwapRaceKeepsEachRunInTheFolderItStartedIn) {
    TemporaryFolder folder;
    std::filesystem::create_directory("open");
    std::filesystem::create_directory("private");
    writeFile("open/A.ASC", "old\r\n");
    ::chmod("open/A.ASC", 0666);
    writeFile("private/A.ASC", "old\r\n");
    ::chmod("private/A.ASC", 0600);
    std::filesystem::create_directory_symlink("open", "d");
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        for (bool toPrivate = true; !stop.load(); toPrivate = !toPrivate) {
            // A name left over from a lost round is simply replaced in the next one.
            if (::symlink(toPrivate ? "private" : "open", "d.next") == 0)
                ::rename("d.next", "d");
            else
                ::unlink("d.next");
        }
    });
    std::string failures;
    for (int run = 0; run < 150; ++run)
        failures += failureOf([] { convertInto("d/A.ASC"); }) == "<no failure>" ? "" : "x";
    stop = true;
    swapper.join();
    EXPECT_EQ(failures, "");
    EXPECT_EQ(namesIn("open"), "A.ASC\n");
    EXPECT_EQ(namesIn("private"), "A.ASC\n");
    EXPECT_EQ(modeOf("private/A.ASC"), 0600u);
    EXPECT_EQ(modeOf("open/A.ASC"), 0666u);
}

TEST(OutputFolder, ATemporaryFileRemovedBySomeoneElseIsSaidSo) {
    TemporaryFolder folder;
    writeFile("A.ASC", "old\r\n");
    // Another program removes every hidden file beside the target while it is written.
    class Remover : public SystemCalls {
      public:
        int fsync(int fd) override {
            for (const auto& entry : std::filesystem::directory_iterator("."))
                if (entry.path().filename().string()[0] == '.') std::filesystem::remove(entry.path());
            return SystemCalls::fsync(fd);
        }
    } calls;
    ScopedSystemCalls scoped(calls);
    std::string temporary;
    const std::string message = failureOf([&] {
        OutputFile output("A.ASC");
        temporary = listFolder().substr(0, listFolder().find('\n'));
        output.write("new\r\n");
        output.commit();
    });
    EXPECT_EQ(message,
              "No se puede escribir el archivo «A.ASC»: otro programa ha borrado o cambiado su archivo "
              "temporal «" +
                  temporary + "» mientras se escribía. No se ha creado ni modificado ningún archivo.");
    EXPECT_EQ(readFile("A.ASC"), "old\r\n");
    EXPECT_EQ(listFolder(), "A.ASC\n");
}

TEST(OutputFolder, ATemporaryFileThatCannotBeRemovedIsNamed) {
    TemporaryFolder folder;
    writeFile("A.ASC", "old\r\n");
    testing::FailingCalls calls;
    calls.writeError = ENOSPC;
    calls.unlinkError = EACCES;
    ScopedSystemCalls scoped(calls);
    const std::string message = failureOf([] {
        OutputFile output("A.ASC");
        output.write(std::string(2 * OutputFile::kBufferSize, '2'));
        output.commit();
    });
    const std::string names = listFolder();
    const std::string temporary = names.substr(0, names.find('\n'));
    EXPECT_EQ(message,
              "No se puede escribir el archivo «A.ASC»: no queda espacio en el disco. El archivo «A.ASC» "
              "no se ha modificado, pero queda el archivo temporal «" +
                  temporary + "», que no se ha podido borrar: no tiene permiso para ello.");
    EXPECT_EQ(names, temporary + "\nA.ASC\n");
    EXPECT_EQ(readFile("A.ASC"), "old\r\n");
}

// An access list as Linux stores it: user::rw-, user:nobody:rw-, group::---, mask::rw-, other::---.
const std::string kAccessList = [] {
    const unsigned char bytes[] = {2,    0, 0, 0,                           // version
                                   0x01, 0, 6, 0, 0xff, 0xff, 0xff, 0xff,   // user::rw-
                                   0x02, 0, 6, 0, 0xfe, 0xff, 0,    0,      // user:65534:rw-
                                   0x04, 0, 0, 0, 0xff, 0xff, 0xff, 0xff,   // group::---
                                   0x10, 0, 6, 0, 0xff, 0xff, 0xff, 0xff,   // mask::rw-
                                   0x20, 0, 0, 0, 0xff, 0xff, 0xff, 0xff};  // other::---
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}();

std::string attributeOf(const std::string& name, const char* key) {
    char value[256];
    const ssize_t size = ::lgetxattr(name.c_str(), key, value, sizeof value);
    return size < 0 ? "<none: " + std::string(std::strerror(errno)) + ">"
                    : std::string(value, static_cast<std::size_t>(size));
}

// -rw-rw----+ with group::--- and user:nobody:rw-, and a user.note: all of it stays.
TEST(OutputFolder, TheAccessListAndTheExtendedAttributesStay) {
    TemporaryFolder folder;
    writeFile("A.ASC", "old\r\n");
    if (::setxattr("A.ASC", "system.posix_acl_access", kAccessList.data(), kAccessList.size(), 0) != 0 ||
        ::setxattr("A.ASC", "user.note", "mía", 4, 0) != 0)
        GTEST_SKIP() << "this disk keeps no access lists or user attributes: " << std::strerror(errno);
    ASSERT_EQ(modeOf("A.ASC"), 0660u);
    convertInto("A.ASC");
    EXPECT_EQ(readFile("A.ASC"), "new\r\n");
    EXPECT_EQ(attributeOf("A.ASC", "system.posix_acl_access"), kAccessList);
    EXPECT_EQ(attributeOf("A.ASC", "user.note"), std::string("mía", 4));
    EXPECT_EQ(modeOf("A.ASC"), 0660u);
}

// A folder whose default list lets nobody read: a new file there gets that list, a file replaced
// there keeps what it had, which was none.
TEST(OutputFolder, AFoldersDefaultListIsNotAddedToAReplacedFileThatHadNone) {
    TemporaryFolder folder;
    std::filesystem::create_directory("d");
    writeFile("d/A.ASC", "old\r\n");
    ::chmod("d/A.ASC", 0640);
    if (::setxattr("d", "system.posix_acl_default", kAccessList.data(), kAccessList.size(), 0) != 0)
        GTEST_SKIP() << "this disk keeps no access lists: " << std::strerror(errno);
    convertInto("d/A.ASC");
    EXPECT_EQ(readFile("d/A.ASC"), "new\r\n");
    EXPECT_EQ(attributeOf("d/A.ASC", "system.posix_acl_access"), "<none: No data available>");
    EXPECT_EQ(modeOf("d/A.ASC"), 0640u);
    convertInto("d/B.ASC");  // a new file takes the folder's list, as any does
    EXPECT_EQ(attributeOf("d/B.ASC", "system.posix_acl_access").substr(0, 12), kAccessList.substr(0, 12));
}

// Where the list cannot be set on the new file, its group gets what group:: gave, not the mask.
TEST(OutputFolder, AnAccessListThatCannotBeCopiedLeavesTheGroupItsOwnEntryNotTheMask) {
    TemporaryFolder folder;
    writeFile("A.ASC", "old\r\n");
    if (::setxattr("A.ASC", "system.posix_acl_access", kAccessList.data(), kAccessList.size(), 0) != 0)
        GTEST_SKIP() << "this disk keeps no access lists: " << std::strerror(errno);
    class NoAccessLists : public SystemCalls {
      public:
        int setAttribute(int fd, const char* key, const void* value, std::size_t size) override {
            if (std::strcmp(key, "system.posix_acl_access") == 0) {
                errno = ENOTSUP;
                return -1;
            }
            return SystemCalls::setAttribute(fd, key, value, size);
        }
    } calls;
    {
        ScopedSystemCalls scoped(calls);
        convertInto("A.ASC");
    }
    EXPECT_EQ(modeOf("A.ASC"), 0600u);
    EXPECT_EQ(readFile("A.ASC"), "new\r\n");
}

// Root gives the new file to the old one's owner only in a folder that owner, or root, owns.
TEST(OutputFolder, RootKeepsTheOwnerOnlyWhereTheFolderIsTheOwnersOrRoots) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const struct {
        uid_t folderOwner;
        uid_t targetOwner;
        uid_t newOwner;
    } cases[] = {{0, 65534, 65534}, {65534, 65534, 65534}, {65534, 4321, 0}, {4321, 65534, 0}};
    for (const auto& c : cases) {
        TemporaryFolder folder;
        std::filesystem::create_directory("d");
        writeFile("d/A.ASC", "old\r\n");
        ASSERT_EQ(::chown("d/A.ASC", c.targetOwner, 65534), 0);
        ASSERT_EQ(::chown("d", c.folderOwner, 0), 0);
        convertInto("d/A.ASC");
        struct stat info {};
        ASSERT_EQ(::lstat("d/A.ASC", &info), 0);
        EXPECT_EQ(info.st_uid, c.newOwner) << "folder " << c.folderOwner << ", target " << c.targetOwner;
        EXPECT_EQ(info.st_gid, 65534u) << "folder " << c.folderOwner << ", target " << c.targetOwner;
        EXPECT_EQ(readFile("d/A.ASC"), "new\r\n");
    }
}

}  // namespace
}  // namespace vexaro::runtime
