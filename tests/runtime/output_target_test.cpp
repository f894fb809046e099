// What an output never replaces, whoever writes it: the file being read (under any name that leads
// to it, and under another letter case on a disk that folds case), a device, a FIFO or a socket;
// and what a target someone else put in a folder open to others does not pass on.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/failure.h"
#include "runtime/input_file.h"
#include "runtime/letter_case.h"
#include "runtime/output_file.h"
#include "runtime/system_calls.h"
#include "tests/support/files.h"

namespace vexaro::runtime {
namespace {

using testing::listFolder;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

const std::string kOld = "051223314049\r\n";

// The message the output gives, or "" when it was written.
std::string writeOver(const std::string& target) {
    try {
        OutputFile output(target);
        output.write("new\r\n");
        output.commit();
        return "";
    } catch (const Failure& failure) {
        return failure.what();
    }
}

std::string sameFileMessage(const std::string& target, const std::string& read) {
    return "No se puede escribir el archivo «" + target + "»: es el mismo archivo que se lee, «" + read +
           "», que nunca se modifica. No se ha creado ni modificado ningún archivo.";
}

TEST(OutputTarget, TheFileReadIsNeverReplacedUnderAnyOfItsNames) {
    const struct {
        const char* read;    // the name the input opens
        const char* target;  // the output's
    } cases[] = {
        {"A.ASC", "A.ASC"},      {"A.ASC", "./A.ASC"},    {"L.ASC", "A.ASC"},  // through a link
        {"L.ASC", "./A.ASC"},    {"A.ASC", "H.ASC"},                           // a hard link
        {"d/../A.ASC", "A.ASC"}, {"A.ASC", "d/../H.ASC"},
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        std::filesystem::create_directory("d");
        writeFile("A.ASC", kOld);
        std::filesystem::create_symlink("A.ASC", "L.ASC");
        std::filesystem::create_hard_link("A.ASC", "H.ASC");
        InputFile input(c.read);
        EXPECT_EQ(writeOver(c.target), sameFileMessage(c.target, c.read)) << c.read << " -> " << c.target;
        EXPECT_EQ(readFile("A.ASC"), kOld) << c.read << " -> " << c.target;
        EXPECT_EQ(listFolder(), "A.ASC\nH.ASC\nL.ASC\nd\n") << c.read << " -> " << c.target;
    }
}

// A link at the target's name is replaced, never written through: the file read stays as it was.
TEST(OutputTarget, ALinkToTheFileReadIsReplacedNotFollowed) {
    TemporaryFolder folder;
    writeFile("A.ASC", kOld);
    std::filesystem::create_symlink("A.ASC", "L.ASC");
    InputFile input("A.ASC");
    EXPECT_EQ(writeOver("L.ASC"), "");
    EXPECT_FALSE(std::filesystem::is_symlink("L.ASC"));
    EXPECT_EQ(readFile("L.ASC"), "new\r\n");
    EXPECT_EQ(readFile("A.ASC"), kOld);
}

// A writer that reads its file only after it has begun (the check's report, a later pass) is held
// to the same rule at its rename; and a file closed before the output started is no longer read.
TEST(OutputTarget, AFileOpenedWhileTheOutputIsWrittenIsNotReplaced) {
    TemporaryFolder folder;
    writeFile("A.ASC", kOld);
    std::string message;
    try {
        OutputFile output("A.ASC");
        output.write("new\r\n");
        { InputFile input("A.ASC"); }
        output.commit();
    } catch (const Failure& failure) {
        message = failure.what();
    }
    EXPECT_EQ(message, sameFileMessage("A.ASC", "A.ASC"));
    EXPECT_EQ(readFile("A.ASC"), kOld);
    EXPECT_EQ(listFolder(), "A.ASC\n");

    { InputFile input("A.ASC"); }
    EXPECT_EQ(writeOver("A.ASC"), "");
    EXPECT_EQ(readFile("A.ASC"), "new\r\n");
}

std::string notRegularMessage(const std::string& target, const std::string& what) {
    return "No se puede crear el archivo «" + target + "»: con ese nombre hay " + what +
           ", no un archivo normal, y nunca se sustituye. No se ha escrito nada.";
}

std::string kindOf(const std::string& name) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0) return "missing";
    if (S_ISFIFO(info.st_mode)) return "fifo";
    if (S_ISSOCK(info.st_mode)) return "socket";
    if (S_ISCHR(info.st_mode)) return "char device";
    if (S_ISBLK(info.st_mode)) return "block device";
    if (S_ISREG(info.st_mode)) return "file";
    return "other";
}

// Makes a socket at `name`; the descriptor stays open for the object's lifetime.
class BoundSocket {
  public:
    explicit BoundSocket(const std::string& name) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
        if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            ADD_FAILURE() << "bind: " << std::strerror(errno);
    }
    ~BoundSocket() { ::close(fd_); }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

  private:
    int fd_;
};

TEST(OutputTarget, ADeviceAFifoOrASocketAtTheNameIsNeverReplaced) {
    const struct {
        const char* kind;
        const char* named;
    } cases[] = {{"fifo", "una tubería (FIFO)"},
                 {"socket", "un socket"},
                 {"char device", "un dispositivo de caracteres"},
                 {"block device", "un dispositivo de bloques"}};
    for (const auto& c : cases) {
        TemporaryFolder folder;
        std::optional<BoundSocket> socket;
        const std::string kind = c.kind;
        if (kind == "fifo") {
            ASSERT_EQ(::mkfifo("A.ASC", 0666), 0);
        }
        if (kind == "socket") socket.emplace("A.ASC");
        if (kind == "char device" || kind == "block device") {
            if (::geteuid() != 0) continue;  // only root makes a device; /dev/null is the fault matrix's
            const mode_t type = kind == "char device" ? S_IFCHR : S_IFBLK;
            ASSERT_EQ(::mknod("A.ASC", type | 0666, ::makedev(kind == "char device" ? 1 : 7, 3)), 0);
        }
        EXPECT_EQ(writeOver("A.ASC"), notRegularMessage("A.ASC", c.named)) << c.kind;
        EXPECT_EQ(kindOf("A.ASC"), kind);
        EXPECT_EQ(listFolder(), "A.ASC\n") << c.kind;
    }
}

// One made while the output is written is found at the rename.
TEST(OutputTarget, AFifoMadeWhileTheOutputIsWrittenIsNotReplaced) {
    TemporaryFolder folder;
    std::string message;
    try {
        OutputFile output("A.ASC");
        output.write("new\r\n");
        ASSERT_EQ(::mkfifo("A.ASC", 0666), 0);
        output.commit();
    } catch (const Failure& failure) {
        message = failure.what();
    }
    EXPECT_EQ(message, notRegularMessage("A.ASC", "una tubería (FIFO)"));
    EXPECT_EQ(kindOf("A.ASC"), "fifo");
    EXPECT_EQ(listFolder(), "A.ASC\n");
}

// A disk that takes APUESTA.LOT and apuesta.lot for one file, and, as a FAT disk through FUSE does,
// reports another inode number for each spelling: the rename really replaces the file read.
class FoldingCalls : public SystemCalls {
  public:
    // The name in the folder that `name` stands for, and whether the spelling differs.
    std::string spelled(int folder, const char* name, bool& other) {
        std::string found = name;
        other = false;
        SystemCalls::forEachNameAt(folder, [&](const char* entry) {
            if (std::strcmp(entry, name) != 0 && sameIgnoringLetterCase(entry, name)) {
                found = entry;
                other = true;
            }
        });
        return found;
    }
    int statAt(int folder, const char* name, struct stat* info) override {
        bool other = false;
        const std::string real = spelled(folder, name, other);
        const int result = SystemCalls::statAt(folder, real.c_str(), info);
        if (result == 0 && other) info->st_ino ^= 0x5a5a5a;
        return result;
    }
    int accessAt(int folder, const char* name, int mode) override {
        bool other = false;
        return SystemCalls::accessAt(folder, spelled(folder, name, other).c_str(), mode);
    }
    int renameAt(int folder, const char* from, const char* to) override {
        bool other = false;
        return SystemCalls::renameAt(folder, from, spelled(folder, to, other).c_str());
    }
};

TEST(OutputTarget, AnotherLetterCaseOfTheFileReadIsRefusedWhereTheDiskFoldsCase) {
    const struct {
        const char* read;
        const char* target;
    } cases[] = {{"APUESTA.LOT", "apuesta.lot"}, {"APUESTA.LOT", "./Apuesta.Lot"}, {"Año.LOT", "AÑO.lot"}};
    for (const auto& c : cases) {
        TemporaryFolder folder;
        writeFile(c.read, kOld);
        FoldingCalls calls;
        const ScopedSystemCalls scoped(calls);
        InputFile input(c.read);
        EXPECT_EQ(writeOver(c.target),
                  "No se puede escribir el archivo «" + std::string(c.target) +
                      "»: este disco no distingue las mayúsculas de las minúsculas, y con ese nombre está el "
                      "archivo que se lee, «" +
                      c.read + "», que nunca se modifica. No se ha creado ni modificado ningún archivo.")
            << c.target;
        EXPECT_EQ(readFile(c.read), kOld) << c.target;
        EXPECT_EQ(listFolder(), std::string(c.read) + "\n") << c.target;
    }
}

// Where case counts, the other spelling is another file, written as any new file.
TEST(OutputTarget, AnotherLetterCaseIsAnotherFileWhereCaseCounts) {
    TemporaryFolder folder;
    writeFile("APUESTA.LOT", kOld);
    InputFile input("APUESTA.LOT");
    EXPECT_EQ(writeOver("apuesta.lot"), "");
    EXPECT_EQ(readFile("APUESTA.LOT"), kOld);
    EXPECT_EQ(readFile("apuesta.lot"), "new\r\n");
}

TEST(LetterCase, NamesThatDifferOnlyInLetterCase) {
    const struct {
        const char* one;
        const char* other;
        bool same;
    } cases[] = {
        {"APUESTA.LOT", "apuesta.lot", true},
        {"Año nuevo.LOT", "AÑO NUEVO.lot", true},
        {"ÉÀÇÜ", "éàçü", true},
        {"ŁÓDŹ", "łódź", true},
        {"ΣΟΦΙΑ", "σοφια", true},
        {"МИР", "мир", true},
        {"A.LOT", "A.LOT.ASC", false},
        {"A.LOT", "B.LOT", false},
        {"×", "÷", false},
        {"\xC3", "\xE3", false},  // lone bytes match only themselves
        {"a\xFF", "A\xFF", true},
        {"", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sameIgnoringLetterCase(c.one, c.other), c.same) << c.one << " " << c.other;
}

// An access list as Linux stores it: user::rw-, user:nobody:rw-, group::rw-, mask::rw-, other::rw-.
const std::string kPlantersList = [] {
    const unsigned char bytes[] = {2,    0, 0, 0,                           // version
                                   0x01, 0, 6, 0, 0xff, 0xff, 0xff, 0xff,   // user::rw-
                                   0x02, 0, 6, 0, 0xfe, 0xff, 0,    0,      // user:65534:rw-
                                   0x04, 0, 6, 0, 0xff, 0xff, 0xff, 0xff,   // group::rw-
                                   0x10, 0, 6, 0, 0xff, 0xff, 0xff, 0xff,   // mask::rw-
                                   0x20, 0, 6, 0, 0xff, 0xff, 0xff, 0xff};  // other::rw-
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}();

bool hasAccessList(const std::string& name) {
    char value[256];
    return ::lgetxattr(name.c_str(), "system.posix_acl_access", value, sizeof value) >= 0;
}

// A 0666 target with an access list, put by its owner in a folder: root's result keeps its owner
// and rights only where nobody else could have put it there.
TEST(OutputTarget, APlantedTargetInAFolderOpenToOthersLendsNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can arrange files of other users";
    const struct {
        mode_t folderMode;
        uid_t folderOwner;
        uid_t targetOwner;
        bool kept;  // owner, group, mode and list of the old target; else made as a new file
    } cases[] = {
        {01777, 0, 65534, false},    // root's sticky folder, another user's file
        {0777, 4321, 65534, false},  // a third user's folder, open to all
        {0775, 4321, 65534, false},  // open to its group
        {01755, 0, 65534, false},    // sticky alone
        {0755, 0, 65534, true},      // root's closed folder: only root could have put it there
        {0755, 65534, 65534, true},  // the owner's own folder
        {0777, 65534, 65534, true},  // likewise, however open
        {01777, 0, 0, true},         // root's own file
    };
    const mode_t previous = ::umask(022);
    for (const auto& c : cases) {
        TemporaryFolder folder;
        std::filesystem::create_directory("d");
        writeFile("d/A.ASC", kOld);
        ASSERT_EQ(::chown("d/A.ASC", c.targetOwner, c.targetOwner), 0);
        ASSERT_EQ(
            ::setxattr("d/A.ASC", "system.posix_acl_access", kPlantersList.data(), kPlantersList.size(), 0),
            0)
            << std::strerror(errno);
        ASSERT_EQ(::chown("d", c.folderOwner, 0), 0);
        ASSERT_EQ(::chmod("d", c.folderMode), 0);
        EXPECT_EQ(writeOver("d/A.ASC"), "");
        struct stat info {};
        ASSERT_EQ(::lstat("d/A.ASC", &info), 0);
        const std::string what = "folder 0" + std::to_string(c.folderMode) + " of " +
                                 std::to_string(c.folderOwner) + ", target of " +
                                 std::to_string(c.targetOwner);
        EXPECT_EQ(readFile("d/A.ASC"), "new\r\n") << what;
        EXPECT_EQ(info.st_uid, c.kept ? c.targetOwner : 0u) << what;
        EXPECT_EQ(info.st_gid, c.kept ? c.targetOwner : 0u) << what;
        EXPECT_EQ(info.st_mode & 07777, c.kept ? 0666u : 0644u) << what;
        EXPECT_EQ(hasAccessList("d/A.ASC"), c.kept) << what;
        ::chmod("d", 0755);
    }
    ::umask(previous);
}

// The user's own private target keeps its rights in a folder open to all, such as /tmp.
TEST(OutputTarget, TheUsersOwnTargetKeepsItsModeInAFolderOpenToAll) {
    TemporaryFolder folder;
    std::filesystem::create_directory("d");
    ::chmod("d", 01777);
    writeFile("d/A.ASC", kOld);
    ::chmod("d/A.ASC", 0600);
    EXPECT_EQ(writeOver("d/A.ASC"), "");
    struct stat info {};
    ASSERT_EQ(::lstat("d/A.ASC", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(readFile("d/A.ASC"), "new\r\n");
}

}  // namespace
}  // namespace vexaro::runtime
