#include "runtime/temporary_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>

#include "runtime/output_file.h"
#include "runtime/system_calls.h"
#include "tests/support/files.h"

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

// Processes 100 and 200 are running; every other id is gone.
class FewProcesses : public SystemCalls {
  public:
    std::uint64_t processId() override { return 100; }
    bool processIsRunning(std::uint64_t process) override { return process == 100 || process == 200; }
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

TEST(TemporaryNames, StaleFilesOfTheTargetGoOthersStay) {
    TemporaryFolder folder;
    const std::string target = "A.LOT.ASC";
    const struct {
        std::string name;
        bool stays;
        const char* why;
    } files[] = {
        {temporaryNameFor(target, 300, 0), false, "its process is gone"},
        {temporaryNameFor(target, 301, 5), false, "its process is gone"},
        {temporaryNameFor(target, 100, 9), false, "this process's id, but nothing this process writes"},
        {temporaryNameFor(target, 200, 0), true, "its process still runs"},
        {temporaryNameFor("B.LOT.ASC", 300, 0), true, "another target's"},
        {temporaryNameFor(target, 300, 0) + "x", true, "not a temporary name"},
        {".vexaro-" + temporaryNameFor(target, 300, 0).substr(8, 17) + "300.tmp", true, "no counter"},
        {".vexaro-" + temporaryNameFor(target, 300, 0).substr(8, 17) + "x-0.tmp", true, "no process"},
        {target, true, "the old target"},
        {"A.LOT", true, "the source"},
    };
    for (const auto& file : files) writeFile(file.name, "x");
    FewProcesses calls;
    ScopedSystemCalls scoped(calls);
    removeStaleTemporaryFiles(target);
    for (const auto& file : files)
        EXPECT_EQ(testing::fileExists(file.name), file.stays) << file.name << ": " << file.why;
}

TEST(TemporaryNames, AFolderInTheTargetNameIsWhereStaleFilesAreLookedFor) {
    TemporaryFolder folder;
    std::filesystem::create_directory("JUEGOS");
    writeFile(temporaryNameFor("JUEGOS/A.ASC", 300, 0), "x");
    writeFile(temporaryNameFor("A.ASC", 300, 0), "x");
    FewProcesses calls;
    ScopedSystemCalls scoped(calls);
    removeStaleTemporaryFiles("JUEGOS/A.ASC");
    EXPECT_FALSE(testing::fileExists(temporaryNameFor("JUEGOS/A.ASC", 300, 0)));
    EXPECT_TRUE(testing::fileExists(temporaryNameFor("A.ASC", 300, 0)));
    removeStaleTemporaryFiles("NOHAY/A.ASC");  // a folder that does not exist: nothing happens
}

TEST(TemporaryNames, AConversionClearsUpBeforeItWritesAndKeepsItsOwnFile) {
    TemporaryFolder folder;
    writeFile("A.ASC", "old\r\n");
    writeFile(temporaryNameFor("A.ASC", 300, 0), "left by a killed run");
    FewProcesses calls;
    ScopedSystemCalls scoped(calls);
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

// Counts the folder listings.
class CountedListings : public FewProcesses {
  public:
    bool forEachName(const char* folder, const std::function<void(const char*)>& visit) override {
        ++listings;
        return SystemCalls::forEachName(folder, visit);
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
    const auto time = std::filesystem::last_write_time(".");
    std::filesystem::last_write_time(".", time + std::chrono::seconds(1));
    convertInto("A.ASC");
    EXPECT_EQ(calls.listings, 2);
    EXPECT_FALSE(testing::fileExists(leftover));
    EXPECT_EQ(listFolder(), "A.ASC\nB.ASC\nC.ASC\n");
}

}  // namespace
}  // namespace vexaro::runtime
