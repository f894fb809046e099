/*
 * Tests a group of outputs that wait in temporary files and get their final names together. Each
 * test works in its own temporary folder, fills a group one member at a time, then either lets it
 * go or calls place, and compares the folder's listing with the exact names expected. The listings
 * that matter most are taken after the group's scope closes, so they include what its destructor
 * cleans up.
 */
#include "runtime/output_group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "runtime/failure.h"
#include "runtime/messages.h"
#include "tests/support/files.h"

namespace vexaro::runtime {
namespace {

using testing::listFolder;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

// The names in the folder that end with `end`, one a line.
std::string namesEndingWith(const std::string& end) {
    const std::string names = listFolder();
    std::string found;
    for (std::size_t start = 0; start < names.size();) {
        // Relies on a newline after every name, the last included: without one, npos + 1 would
        // wrap to 0 and the scan would start again.
        const std::size_t stop = names.find('\n', start);
        const std::string name = names.substr(start, stop - start);
        // The size test comes first because the subtraction would wrap for a name shorter than
        // `end`.
        if (name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0)
            found += name + "\n";
        start = stop + 1;
    }
    return found;
}

// "Q2.ASC" of ("Q", 2).
std::string numbered(const char* letter, std::size_t number) {
    std::string name = letter;
    name += std::to_string(number);
    name += ".ASC";
    return name;
}

void writeMembers(OutputGroup& group, int count) {
    for (std::size_t i = 1; i <= static_cast<std::size_t>(count); ++i) {
        std::string bytes = "output ";
        bytes += std::to_string(i);
        bytes += "\r\n";
        group.start(numbered("P", i)).write(bytes);
        group.finish();
    }
}

TEST(OutputGroup, NothingIsPlacedUntilPlaceAndAGroupLetGoLeavesNothing) {
    TemporaryFolder folder;
    {
        OutputGroup group("A.ASC", nullptr);
        writeMembers(group, 3);
        // The group's own file and one temporary file for each output; no target yet.
        const std::string names = listFolder();
        EXPECT_EQ(std::count(names.begin(), names.end(), '\n'), 4) << names;
        EXPECT_EQ(namesEndingWith(".ASC"), "") << names;
    }
    EXPECT_EQ(listFolder(), "");
    {
        OutputGroup group("A.ASC", nullptr);
        writeMembers(group, 3);
        std::string placed;
        // place counts from 0 and writeMembers from 1, so index 1 becomes Q2.ASC and holds "output
        // 2".
        group.place([](std::size_t i) { return numbered("Q", i + 1); },
                    [&](const std::string& name) { placed += name + "\n"; });
        EXPECT_EQ(placed, "Q1.ASC\nQ2.ASC\nQ3.ASC\n");
    }
    EXPECT_EQ(listFolder(), "Q1.ASC\nQ2.ASC\nQ3.ASC\n");
    EXPECT_EQ(readFile("Q2.ASC"), "output 2\r\n");
}

// Someone replaces an output's temporary file while it waits: no output is placed, and what they put
// there is not removed.
TEST(OutputGroup, AnOutputReplacedWhileItWaitsIsNeitherPlacedNorRemoved) {
    TemporaryFolder folder;
    std::string message;
    std::string member;
    {
        OutputGroup group("A.ASC", nullptr);
        writeMembers(group, 3);
        // The number in the temporary name also counts from 0: "-1.tmp" is the second output, due
        // to become Q2.ASC.
        member = namesEndingWith("-1.tmp");
        ASSERT_EQ(std::count(member.begin(), member.end(), '\n'), 1) << listFolder();
        member.pop_back();
        // Removing before writing puts a different file at the same name, rather than new bytes in
        // the group's own.
        std::remove(member.c_str());
        writeFile(member, "someone else's");
        try {
            group.place([](std::size_t i) { return numbered("Q", i + 1); }, [](const std::string&) {});
        } catch (const Failure& failure) {
            message = failure.what();
        }
    }
    EXPECT_EQ(message, messages::temporaryRemovedByOthers("Q2.ASC", member));
    // Q1.ASC is missing too, though its own temporary file was untouched.
    EXPECT_EQ(listFolder(), member + "\n");
    EXPECT_EQ(readFile(member), "someone else's");
}

}  // namespace
}  // namespace vexaro::runtime
