#include "runtime/temporary_names.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "runtime/output_file.h"
#include "runtime/system_calls.h"
#include "tests/support/files.h"
#ifdef _WIN32
#include "tests/support/win32_files.h"
#endif

namespace vexaro::runtime {
namespace {

using testing::listFolder;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

void convertInto(const std::string& name) {
    OutputFile output(name);
    output.write("new\r\n");
    output.commit();
}

// A file held open for writing and locked, as a live run holds its temporary file.
class HeldFile {
  public:
    explicit HeldFile(const std::string& name) {
        fd_ = calls_.open(name.c_str(), O_WRONLY | O_CLOEXEC, 0);
        EXPECT_GE(fd_, 0) << name;
        EXPECT_EQ(calls_.lockFile(fd_), 0) << name;
    }
    ~HeldFile() { calls_.close(fd_); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

  private:
    SystemCalls calls_;  // the real ones, whatever a test installs
    int fd_ = -1;
};

TEST(TemporaryNames, AreShortHiddenAndTellTheirTargetAndProcess) {
    const std::string a = temporaryNameFor("APUESTA.LOT.ASC", 4321, 7);
    EXPECT_EQ(a.front(), '.');
    EXPECT_EQ(a.substr(a.size() - 11), "-4321-7.tmp");
    EXPECT_EQ(a.size(), std::string(".vexaro-0123456789abcdef-4321-7.tmp").size());
    // The same for the same target, whatever its folder; another for another target.
    EXPECT_EQ(temporaryNameFor("JUEGOS/APUESTA.LOT.ASC", 4321, 7), "JUEGOS/" + a);
    EXPECT_NE(temporaryNameFor("APUESTA.LOT.ASC.LOT", 4321, 7), a);
    EXPECT_NE(temporaryNameFor("apuesta.lot.asc", 4321, 7), a);
    EXPECT_EQ(temporaryNameFor(std::string(255, 'x'), 4294967295u, 4294967295u).size(),
              std::string(".vexaro-0123456789abcdef-4294967295-4294967295.tmp").size());
}

TEST(TemporaryNames, CountersDoNotRepeat) {
    std::set<unsigned> seen;
    for (int i = 0; i < 1000; ++i) EXPECT_TRUE(seen.insert(nextTemporaryCounter()).second);
}

TEST(TemporaryNames, LeftoversNoRunHoldsGoLockedOnesAndOtherNamesStay) {
    TemporaryFolder folder;
    const std::string target = "A.LOT.ASC";
    const std::string self = std::to_string(SystemCalls().processId());
    const struct {
        std::string name;
        bool locked;
        bool stays;
        const char* why;
    } files[] = {
        {temporaryNameFor(target, 300, 0), false, false, "no run holds it"},
        {temporaryNameFor("B.LOT.ASC", 301, 5), false, false, "another target's, and no run holds it"},
        {temporaryNameFor(target, std::stoull(self), 9), false, false, "this process's id, but not written"},
        {temporaryNameFor(target, 1, 0), false, false, "a process of that id runs, but it holds nothing"},
        {temporaryNameFor(target, 300, 1), true, true, "a live run holds it (another PID namespace)"},
        {temporaryNameFor(target, std::stoull(self), 3), true, true, "this process writes it"},
        {temporaryNameFor(target, 300, 0) + "x", false, true, "not a temporary name"},
        {".vexaro-" + temporaryNameFor(target, 300, 0).substr(8, 17) + "300.tmp", false, true, "no counter"},
        {".vexaro-" + temporaryNameFor(target, 300, 0).substr(8, 17) + "x-0.tmp", false, true, "no process"},
        {".vexaro-0123456789abcdeX-300-0.tmp", false, true, "no hash"},
        {target, false, true, "the old target"},
        {"A.LOT", false, true, "the source"},
    };
    std::vector<std::unique_ptr<HeldFile>> held;
    for (const auto& file : files) {
        writeFile(file.name, "x");
        if (file.locked) held.push_back(std::make_unique<HeldFile>(file.name));
    }
    removeStaleTemporaryFilesIn("");
    for (const auto& file : files)
        EXPECT_EQ(testing::fileExists(file.name), file.stays) << file.name << ": " << file.why;
}

TEST(TemporaryNames, AMemberIsNamedAfterItsGroup) {
    EXPECT_EQ(temporaryMemberName(temporaryNameFor("JUEGOS/A.ASC", 4321, 7), 12),
              "JUEGOS/" + temporaryNameFor("A.ASC", 4321, 7).substr(0, 24) + "-4321-7-12.tmp");
}

// A member of a group stays while its group's file is locked, and goes with a group that is gone or
// that no run holds; as elsewhere, a link under such a name goes and anything else stays.
TEST(TemporaryNames, AMemberGoesWhenItsGroupIsGoneOrUnlocked) {
    TemporaryFolder folder;
    const std::string live = temporaryNameFor("A.ASC", 300, 1);
    const std::string dead = temporaryNameFor("A.ASC", 300, 2);
    const std::string gone = temporaryNameFor("A.ASC", 300, 3);
    writeFile(live, "");
    writeFile(dead, "");
    const HeldFile held(live);
    const struct {
        std::string name;
        bool stays;
        const char* why;
    } files[] = {
        {temporaryMemberName(live, 0), true, "its group is locked"},
        {temporaryMemberName(live, 41), true, "its group is locked, another member"},
        {temporaryMemberName(dead, 0), false, "its group is there, but no run holds it"},
        {temporaryMemberName(gone, 0), false, "its group is gone"},
        {dead.substr(0, dead.size() - 4) + "-x.tmp", true, "not a member's name"},
        {dead.substr(0, dead.size() - 4) + "-1-2.tmp", true, "not a member's name either"},
    };
    for (const auto& file : files) writeFile(file.name, "part");
    std::filesystem::create_directory(temporaryMemberName(gone, 1));
    removeStaleTemporaryFilesIn("");
    for (const auto& file : files)
        EXPECT_EQ(testing::fileExists(file.name), file.stays) << file.name << ": " << file.why;
    EXPECT_TRUE(testing::fileExists(live));
    EXPECT_FALSE(testing::fileExists(dead));
    EXPECT_TRUE(std::filesystem::is_directory(temporaryMemberName(gone, 1))) << "not a file: left alone";
#ifndef _WIN32
    std::filesystem::create_symlink("A.ASC", temporaryMemberName(live, 2));
    std::filesystem::last_write_time(".", std::filesystem::last_write_time(".") + std::chrono::seconds(1));
    removeStaleTemporaryFilesIn("");
    EXPECT_FALSE(std::filesystem::is_symlink(temporaryMemberName(live, 2))) << "a link is never a live file";
#endif
}

TEST(TemporaryNames, AFolderInTheTargetNameIsWhereStaleFilesAreLookedFor) {
    TemporaryFolder folder;
    std::filesystem::create_directory("JUEGOS");
    writeFile(temporaryNameFor("JUEGOS/A.ASC", 300, 0), "x");
    writeFile(temporaryNameFor("A.ASC", 300, 0), "x");
    convertInto("JUEGOS/B.ASC");
    EXPECT_FALSE(testing::fileExists(temporaryNameFor("JUEGOS/A.ASC", 300, 0)));
    EXPECT_TRUE(testing::fileExists(temporaryNameFor("A.ASC", 300, 0)));
    removeStaleTemporaryFilesIn("NOHAY");  // a folder that does not exist: nothing happens
}

TEST(TemporaryNames, AConversionClearsUpBeforeItWritesAndKeepsItsOwnFile) {
    TemporaryFolder folder;
    writeFile("A.ASC", "old\r\n");
    writeFile(temporaryNameFor("A.ASC", 300, 0), "left by a killed run");
    OutputFile output("A.ASC");
    // Only the new temporary file beside the old target.
    const std::string names = listFolder();
    EXPECT_EQ(names.find(temporaryNameFor("A.ASC", 300, 0)), std::string::npos) << names;
    EXPECT_EQ(std::count(names.begin(), names.end(), '\n'), 2) << names;
    // A second output to the same target in this process leaves the first one's file alone.
    {
        OutputFile second("A.ASC");
        const std::string both = listFolder();
        EXPECT_EQ(std::count(both.begin(), both.end(), '\n'), 3) << both;
    }
    output.write("new\r\n");
    output.commit();
    EXPECT_EQ(listFolder(), "A.ASC\n");
    EXPECT_EQ(readFile("A.ASC"), "new\r\n");
}

// A run judging leftovers holds the lock of the file just created (it looked between the create
// and the lock): the new file is that run's to remove, and the output moves on to the next name.
class JudgedAtCreation : public SystemCalls {
  public:
    int lockFile(int fd) override {
        if (judged++ > 0) return SystemCalls::lockFile(fd);
        errno = EAGAIN;
        return -1;
    }
    int judged = 0;
};

TEST(TemporaryNames, AFileAnotherRunIsJudgingIsLeftToItAndTheNextNameTaken) {
    TemporaryFolder folder;
    JudgedAtCreation calls;
    ScopedSystemCalls scoped(calls);
    OutputFile output("A.ASC");
    output.write("new\r\n");
    output.commit();
    EXPECT_EQ(calls.judged, 2);
    // The first file stays for the run that judged it; the target is the new one.
    const std::string names = listFolder();
    EXPECT_EQ(std::count(names.begin(), names.end(), '\n'), 2) << names;
    EXPECT_EQ(readFile("A.ASC"), "new\r\n");
}

// Counts the folder listings.
class CountedListings : public SystemCalls {
  public:
    bool forEachNameAt(int folder, const std::function<void(const char*)>& visit) override {
        ++listings;
        return SystemCalls::forEachNameAt(folder, visit);
    }
    int listings = 0;
};

TEST(TemporaryNames, AFolderOnlyThisProcessChangedIsReadOnceForABatch) {
    TemporaryFolder folder;
    CountedListings calls;
    ScopedSystemCalls scoped(calls);
    for (const char* target : {"A.ASC", "B.ASC", "C.ASC", "A.ASC"}) convertInto(target);
    EXPECT_EQ(calls.listings, 1);
    // Another process leaves a file there and is killed: the folder's time moves on, so the next
    // conversion reads the folder again and removes what it left.
    const std::string leftover = temporaryNameFor("A.ASC", 300, 0);
    writeFile(leftover, "x");
#ifdef _WIN32
    testing::moveFolderTimeOn(".");
#else
    const auto time = std::filesystem::last_write_time(".");
    std::filesystem::last_write_time(".", time + std::chrono::seconds(1));
#endif
    convertInto("A.ASC");
    EXPECT_EQ(calls.listings, 2);
    EXPECT_FALSE(testing::fileExists(leftover));
    EXPECT_EQ(listFolder(), "A.ASC\nB.ASC\nC.ASC\n");
}

}  // namespace
}  // namespace vexaro::runtime
