/*
 * Checks that a file written through OutputFile appears whole under its name at commit, or leaves
 * the folder as it was. A test enters a TemporaryFolder first, since the relative names and
 * listFolder refer to it. convertInto runs the full cycle of create, write and commit, while
 * failureOf turns a thrown Failure into text that can be compared. To inject an error or observe a
 * step, a test declares a calls object and then a ScopedSystemCalls over it; that order keeps the
 * calls object alive until the scope has ended.
 */
#include "runtime/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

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

// An OutputFile made inside body is destroyed while the exception unwinds, before the handler
// returns the text, so callers can inspect the folder straight afterwards. The marker for no
// failure makes a missing exception show up as a plain text mismatch.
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
        // The write has been accepted but the name must still be free: a reader could otherwise
        // pick up half a file.
        EXPECT_FALSE(fileExists("A.ASC"));
        output.commit();
    }
    EXPECT_EQ(readFile("A.ASC"), "031119273845\r\n");
    // The whole listing is compared, so a temporary file left behind by commit would fail here
    // even though the content is right.
    EXPECT_EQ(listFolder(), "A.ASC\n");
}

// Large spans go out without the buffer, small ones and reserved room through it: in any mix the
// file holds the bytes in the order they were given.
TEST(OutputFile, SpansOfEverySizeLandInTheOrderGiven) {
    const std::size_t large = OutputFile::kDirectWriteSize;
    // The lengths sit on both sides of the direct-write limit: exactly at it, one byte below it,
    // and three buffers plus 5 bytes. The small spans between them leave bytes waiting in the
    // buffer, which must go out before the next large span or the order is lost.
    const std::string spans[] = {"a",
                                 std::string(large, 'b'),
                                 "c",
                                 std::string(large - 1, 'd'),
                                 std::string(3 * OutputFile::kBufferSize + 5, 'e'),
                                 "f"};
    TemporaryFolder folder;
    std::string expected;
    {
        OutputFile output("A.ASC");
        for (const std::string& span : spans) {
            output.write(span);
            expected += span;
            // Reserved room counts as output once produced says how many bytes were filled, so the
            // two calls go together, with nothing written between them.
            char* room = output.reserve(2);
            room[0] = '\r';
            room[1] = '\n';
            output.produced(2);
            expected += "\r\n";
        }
        output.commit();
    }
    EXPECT_EQ(readFile("A.ASC"), expected);
}

TEST(OutputFile, AnAbandonedFileLeavesTheFolderAsItWas) {
    TemporaryFolder folder;
    writeFile("A.ASC", "old\r\n");
    {
        OutputFile output("A.ASC");
        // No commit follows, so the end of the block abandons the file. Three buffers of data are
        // more than one buffer can hold back, so the cleanup has to deal with bytes already sent
        // out.
        output.write(std::string(3 * OutputFile::kBufferSize, '1'));
    }
    EXPECT_EQ(readFile("A.ASC"), "old\r\n");
    EXPECT_EQ(listFolder(), "A.ASC\n");
}

// POSIX modes and links; Windows has its own cases in platform/win32_calls_test.cpp.
#ifndef _WIN32
TEST(OutputFile, CommitReplacesAnExistingFileAndKeepsItsPermissions) {
    TemporaryFolder folder;
    // The old content is longer than the new: overwriting in place without truncating would leave
    // its tail after the new line and fail the comparison.
    writeFile("A.ASC", "a much longer old content\r\n");
    ::chmod("A.ASC", 0640);
    OutputFile output("A.ASC");
    output.write("new\r\n");
    output.commit();
    EXPECT_EQ(readFile("A.ASC"), "new\r\n");
    EXPECT_EQ(std::filesystem::status("A.ASC").permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0640));
}

// Uses lstat, so a symbolic link would report its own mode and not its target's. A failed lookup
// gives 07777, which equals none of the modes the tests expect and so cannot pass for a right
// answer.
mode_t modeOf(const std::string& name) {
    struct stat info {};
    return ::lstat(name.c_str(), &info) == 0 ? info.st_mode & 07777 : 07777;
}

void convertInto(const std::string& name) {
    OutputFile output(name);
    output.write("new\r\n");
    output.commit();
}

// The umask for the lifetime of the object.
class ScopedUmask {
  public:
    // umask sets the new mask and returns the old one in a single call. The mask belongs to the
    // whole process, so the destructor must put it back or later tests would create files with the
    // wrong modes.
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous_); }

  private:
    mode_t previous_;
};

TEST(OutputFile, NeverCarriesTheSetuidSetgidOrStickyBits) {
    // The expected mode is the old one with the three special bits cleared: 06777 & 0777 gives
    // 0777, and 0640 stays as it is.
    const struct {
        mode_t old;
        mode_t kept;
    } cases[] = {{04755, 0755}, {02755, 0755}, {01644, 0644}, {06777, 0777}, {07700, 0700}, {0640, 0640}};
    for (const auto& c : cases) {
        TemporaryFolder folder;
        writeFile("P.LOT.ASC", "old\r\n");
        ASSERT_EQ(::chmod("P.LOT.ASC", c.old), 0);
        convertInto("P.LOT.ASC");
        EXPECT_EQ(readFile("P.LOT.ASC"), "new\r\n");
        EXPECT_EQ(modeOf("P.LOT.ASC"), c.kept) << "old mode 0" << std::oct << c.old;
    }
}

// Notes the mode a file has the moment open creates it, before anything else can change it, and
// the steps that open it up afterwards with the file's mode after each.
class CreationWatch : public SystemCalls {
  public:
    int openAt(int folder, const char* name, int flags, mode_t mode) override {
        const int fd = SystemCalls::openAt(folder, name, flags, mode);
        // Opens without O_CREAT are passed through unrecorded. The descriptor is kept so that the
        // later overrides can tell the new file from others.
        if (fd >= 0 && (flags & O_CREAT)) {
            created = fd;
            modeAtCreation = modeOfOpen(fd);
            steps += "created " + octal(modeAtCreation);
        }
        return fd;
    }
    // The real call runs first, so the recorded mode is the one after the step. It is noted
    // whatever the result, and the result goes back to the caller unchanged.
    int copyOwner(int fd, const struct stat& from) override {
        const int result = SystemCalls::copyOwner(fd, from);
        if (fd == created) steps += ", group, " + octal(modeOfOpen(fd));
        return result;
    }
    int fchmod(int fd, mode_t mode) override {
        const int result = SystemCalls::fchmod(fd, mode);
        if (fd == created) steps += ", mode, " + octal(modeOfOpen(fd));
        return result;
    }
    // Stays at 07777 if no creation is seen, which fails the check against the final permissions
    // instead of passing unnoticed.
    mode_t modeAtCreation = 07777;
    std::string steps;

  private:
    static mode_t modeOfOpen(int fd) {
        struct stat info {};
        return ::fstat(fd, &info) == 0 ? info.st_mode & 07777 : 07777;
    }
    static std::string octal(mode_t mode) {
        // The longest text is 07777, five digits and the terminator, so eight bytes are enough.
        char text[8];
        std::snprintf(text, sizeof text, "0%o", static_cast<unsigned>(mode));
        return text;
    }
    int created = -1;
};

// A member of the creator's primary group must never read a file the old target kept from it:
// the new file opens up to its group and the others only once it has the old file's group.
TEST(OutputFile, AReplacingFileIsBornPrivateThenGetsItsGroupThenItsMode) {
    // The creation mode is the owner's part of the old mode: 0640 & 0700 gives 0600, and 0444 &
    // 0700 gives 0400. The group step must leave it alone; the last step restores the full mode.
    const struct {
        mode_t old;
        const char* steps;
    } cases[] = {
        {0640, "created 0600, group, 0600, mode, 0640"}, {0604, "created 0600, group, 0600, mode, 0604"},
        {0660, "created 0600, group, 0600, mode, 0660"}, {0444, "created 0400, group, 0400, mode, 0444"},
        {0200, "created 0200, group, 0200, mode, 0200"},
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        // With mask 022 a file created as 0660 would come out as 0640, so reaching 0660 takes an
        // explicit mode change after creation.
        ScopedUmask mask(022);
        writeFile("A.ASC", "old\r\n");
        ::chmod("A.ASC", c.old);
        if (::geteuid() != 0 && (c.old & 0200) == 0) continue;  // only root may replace it
        CreationWatch watch;
        {
            ScopedSystemCalls scoped(watch);
            convertInto("A.ASC");
        }
        EXPECT_EQ(watch.steps, c.steps) << "old mode 0" << std::oct << c.old;
        EXPECT_EQ(modeOf("A.ASC"), c.old) << "old mode 0" << std::oct << c.old;
    }
}

TEST(OutputFile, TheTemporaryFileHasTheFinalPermissionsFromTheFirstMoment) {
    // A replaced file keeps its old mode whatever the mask, as 0644 under 077 shows. A new one
    // follows the mask: 0666 & ~022 gives 0644, and 0666 & ~077 gives 0600.
    const struct {
        int old;  // -1: no old target
        mode_t umask;
        mode_t final;
    } cases[] = {{0600, 022, 0600}, {0640, 022, 0640}, {0600, 0, 0600}, {0644, 077, 0644},
                 {0400, 022, 0400}, {-1, 022, 0644},   {-1, 077, 0600}};
    for (const auto& c : cases) {
        TemporaryFolder folder;
        ScopedUmask mask(c.umask);
        if (c.old >= 0) {
            writeFile("A.ASC", "old\r\n");
            ::chmod("A.ASC", static_cast<mode_t>(c.old));
            if (::geteuid() != 0 && (c.old & 0200) == 0) continue;  // only root may replace it
        }
        CreationWatch watch;
        {
            ScopedSystemCalls scoped(watch);
            convertInto("A.ASC");
        }
        // Being narrower at birth is allowed, being wider is not: 0600 against a final 0644 leaves
        // no bits, while 0644 against a final 0600 would leave 044.
        EXPECT_EQ(watch.modeAtCreation & ~c.final, 0u) << "old mode 0" << std::oct << c.old << ", umask 0"
                                                       << c.umask << ": created as 0" << watch.modeAtCreation;
        EXPECT_EQ(modeOf("A.ASC"), c.final) << "old mode 0" << std::oct << c.old << ", umask 0" << c.umask;
    }
}

TEST(OutputFile, RootReplacingAnotherUsersFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    TemporaryFolder folder;
    ::chmod(".", 0755);  // root's own folder: the other user did not put the file there
    writeFile("A.ASC", "old\r\n");
    ASSERT_EQ(::chown("A.ASC", 65534, 65534), 0);
    ::chmod("A.ASC", 0640);
    // The replacement is created by root, so it ends up with user and group 65534 just if they are
    // copied from the old file.
    convertInto("A.ASC");
    struct stat info {};
    ASSERT_EQ(::lstat("A.ASC", &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(readFile("A.ASC"), "new\r\n");
}

TEST(OutputFile, AnOwnerThatCannotBeKeptChangesNothingAndFailsNothing) {
    TemporaryFolder folder;
    writeFile("A.ASC", "old\r\n");
    ::chmod("A.ASC", 0640);
    struct stat before {};
    ::lstat("A.ASC", &before);
    FailingCalls calls;
    calls.copyOwnerError = EPERM;
    ScopedSystemCalls scoped(calls);
    convertInto("A.ASC");
    struct stat after {};
    ::lstat("A.ASC", &after);
    EXPECT_EQ(readFile("A.ASC"), "new\r\n");
    // With the owner copy refused, the new file stays with the user who created it, yet the
    // conversion succeeds and the mode is still carried over.
    EXPECT_EQ(after.st_uid, ::geteuid());
    EXPECT_EQ(after.st_mode & 07777, 0640u);
}

TEST(OutputFile, TargetNamesUpTo255BytesWork) {
    // 255 bytes is the usual limit for one name, so a temporary name built by adding to the
    // target's would be too long for the last cases.
    for (const std::size_t length : {230u, 240u, 250u, 254u, 255u}) {
        TemporaryFolder folder;
        const std::string name = std::string(length - 4, 'N') + ".ASC";
        writeFile(name, "old\r\n");
        convertInto(name);
        EXPECT_EQ(readFile(name), "new\r\n") << length << " bytes";
        EXPECT_EQ(listFolder(), name + "\n") << length << " bytes";
    }
}

TEST(OutputFile, TheTemporaryNameIsShortHiddenAndNotACombinationFile) {
    for (const std::size_t length : {5u, 100u, 255u}) {
        TemporaryFolder folder;
        const std::string target = std::string(length - 4, 'T') + ".ASC";
        OutputFile output(target);
        // listFolder ends each name with a line feed. Dropping the last one leaves a bare name if
        // there is one file; a second file would leave a line feed inside, which the next check
        // looks for.
        const std::string name = listFolder().substr(0, listFolder().size() - 1);
        EXPECT_EQ(name.find('\n'), std::string::npos) << "one file while writing: " << listFolder();
        EXPECT_EQ(name.front(), '.') << name;
        EXPECT_LE(name.size(), 64u) << name;
        EXPECT_EQ(name.substr(name.size() - 4), ".tmp") << name;
    }
}

TEST(OutputFile, ASymbolicLinkAtTheNameIsReplacedNotWrittenThrough) {
    TemporaryFolder folder;
    // The link's target holds its own text, so writing through the link would change ELSEWHERE,
    // while replacing the link leaves it intact.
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
             // Less than the two buffers the test writes, so the error strikes after part of the
             // data has been accepted.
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
            // Taken before the attempt and compared after it, so both a partial target and a
            // leftover temporary file are caught, with or without an old file.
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
        // The body does nothing but construct the object, so the refusal has to come from the
        // constructor, before any data is handed over.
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
    // The injected error gives the same refusal on systems where the mode test above is not built,
    // and when the tests run as root.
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
        // The target does not exist here; it is the folder that refuses the new file. The message
        // must still give the name as the caller wrote it, not that of a temporary file.
        const std::string message = failureOf([] { OutputFile output("SOLO/A.ASC"); });
        return message ==
                       "No se puede crear el archivo «SOLO/A.ASC»: no tiene permiso para ello. No se ha "
                       "escrito nada."
                   ? 0
                   : 1;
    });
    EXPECT_EQ(status, 0);
#endif
    // A folder holding the target name must also be refused at construction, with its own reason,
    // instead of failing later at commit.
    std::filesystem::create_directory("A.LOT");
    EXPECT_EQ(failureOf([] { OutputFile output("A.LOT"); }),
              "No se puede crear el archivo «A.LOT»: es una carpeta, no un archivo. No se ha escrito nada.");
}

}  // namespace
}  // namespace vexaro::runtime
