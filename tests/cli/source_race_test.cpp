// The real vexaro-cli converting a file that another thread keeps changing: swapped for a faulty
// file under its name, grown a line at a time, or cut short and written again. However the runs and
// the changes fall, a run that succeeds has converted one whole, clean state of the file; every
// other run says why it did not, and leaves nothing behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/files.h"

namespace vexaro::cli {
namespace {

using vexaro::testing::readFile;
using vexaro::testing::TemporaryFolder;
using vexaro::testing::writeFile;

constexpr int kRuns = 60;
constexpr int kLines = 3000;

std::string legalLine(int i) {
    char line[16];
    std::snprintf(line, sizeof line, "01020304%02d%02d\r\n", 5 + i % 40, 46 + i % 4);
    return line;
}

std::string korvalOf(const std::string& line) {
    std::string group;
    for (int k = 0; k < 6; ++k) group += line.substr(2 * static_cast<std::size_t>(k), 2) + "\r\n";
    return group;
}

std::string cleanLegal(int lines) {
    std::string bytes;
    for (int i = 0; i < lines; ++i) bytes += legalLine(i);
    return bytes;
}

std::string converted(int lines) {
    std::string bytes;
    for (int i = 0; i < lines; ++i) bytes += korvalOf(legalLine(i));
    return bytes;
}

void putInPlace(const std::string& bytes) {
    writeFile("NEW.tmp", bytes);
    std::filesystem::rename("NEW.tmp", "A.ASC");
}

// Runs the conversion kRuns times while `change` runs over and over on another thread; returns
// how many runs succeeded. `fits(target)` says whether a successful run's output is one whole
// clean state of the file.
template <typename Change, typename Fits>
int convertWhileChanging(Change change, Fits fits) {
    std::atomic<bool> stop{false};
    std::thread changer([&] {
        for (int i = 0; !stop; ++i) change(i);
    });
    int succeeded = 0;
    for (int run = 0; run < kRuns; ++run) {
        std::filesystem::remove("A.ASC.LOT");
        const testing::ChildResult result = testing::runChild(VEXARO_CLI_PATH, {"to-korval", "A.ASC"});
        if (result.exitStatus == 0) {
            ++succeeded;
            EXPECT_TRUE(fits(readFile("A.ASC.LOT")))
                << "run " << run << " converted a state the file never held whole";
        } else {
            EXPECT_EQ(result.exitStatus, 1) << result.errors;
            EXPECT_NE(result.errors.find("vexaro-cli: El archivo «A.ASC» "), std::string::npos)
                << result.errors;
            EXPECT_FALSE(std::filesystem::exists("A.ASC.LOT")) << "run " << run << ": " << result.errors;
        }
    }
    stop = true;
    changer.join();
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "left behind: " << entry.path();
    return succeeded;
}

TEST(SourceRace, ASwapForAFaultyFileIsNeverConverted) {
    TemporaryFolder folder;
    const std::string clean = cleanLegal(kLines);
    std::string faulty = clean;
    faulty.replace(faulty.size() - 4, 2, "50");  // the last number out of range
    putInPlace(clean);
    convertWhileChanging([&](int i) { putInPlace(i % 2 == 0 ? faulty : clean); },
                         [&](const std::string& target) { return target == converted(kLines); });
}

TEST(SourceRace, AFileGrowingALineAtATimeIsConvertedWholeOrNotAtAll) {
    TemporaryFolder folder;
    putInPlace(cleanLegal(kLines));
    int lines = kLines;
    convertWhileChanging(
        [&](int) {
            // A line in two writes: a reader between them would see it torn.
            const std::string line = legalLine(lines++);
            std::ofstream("A.ASC", std::ios::binary | std::ios::app)
                << line.substr(0, 7) << std::flush << line.substr(7);
            if (lines > 3 * kLines) {
                lines = kLines;
                putInPlace(cleanLegal(kLines));
            }
        },
        [&](const std::string& target) {
            const std::size_t count = target.size() / 24;
            return target.size() % 24 == 0 && count >= kLines && target == converted(static_cast<int>(count));
        });
}

TEST(SourceRace, AFileCutShortInTheMiddleOfALineIsNeverConverted) {
    TemporaryFolder folder;
    const std::string clean = cleanLegal(kLines);
    putInPlace(clean);
    convertWhileChanging(
        [&](int) {
            // Cut, then made whole again by writing the rest after the cut.
            const std::size_t cut = clean.size() / 2 + 5;
            std::filesystem::resize_file("A.ASC", cut);
            std::ofstream("A.ASC", std::ios::binary | std::ios::app) << clean.substr(cut);
        },
        [&](const std::string& target) { return target == converted(kLines); });
}

}  // namespace
}  // namespace vexaro::cli
