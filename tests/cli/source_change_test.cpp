// A file that someone changes while a command reads it: swapped for another under its name, grown,
// cut short, or its folder swapped for a link to another one. Each change is made through the
// system-call seam between two reads, so it lands at the same place every run. What was read is
// what is checked and converted: a file that changed is refused and nothing is put in place, and
// an output never lands anywhere but beside the file read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "runtime/system_calls.h"
#include "tests/support/failing_calls.h"
#include "tests/support/files.h"

namespace vexaro::cli {
namespace {

using vexaro::testing::FailingCalls;
using vexaro::testing::readFile;
using vexaro::testing::TemporaryFolder;
using vexaro::testing::writeFile;

// 40 clean KORVAL combinations in dir/A.LOT (960 bytes), read 64 bytes at a time.
std::string cleanKorval() {
    std::string bytes;
    for (int i = 0; i < 40; ++i) bytes += "01\r\n02\r\n03\r\n04\r\n05\r\n" + std::to_string(10 + i) + "\r\n";
    return bytes;
}

std::string convertedLegal() {
    std::string bytes;
    for (int i = 0; i < 40; ++i) bytes += "0102030405" + std::to_string(10 + i) + "\r\n";
    return bytes;
}

// The same size as the clean file, with a number out of range.
std::string faultyKorval() {
    std::string bytes = cleanKorval();
    bytes.replace(bytes.size() - 4, 2, "50");
    return bytes;
}

const char kChanged[] =
    "vexaro-cli: El archivo «dir/A.LOT» ha cambiado mientras se leía: otro programa lo ha modificado, "
    "sustituido o movido. No se ha escrito nada.\n";

void swapForFaulty() {
    writeFile("dir/NEW.LOT", faultyKorval());
    std::filesystem::rename("dir/NEW.LOT", "dir/A.LOT");
}
void append() {
    std::ofstream("dir/A.LOT", std::ios::binary | std::ios::app) << "07\r\n";
}
void cutMidLine() {
    std::filesystem::resize_file("dir/A.LOT", 490);
}
// The folder moved away and a link to another folder, holding a faulty A.LOT, put at its name.
void swapFolder() {
    std::filesystem::rename("dir", "moved");
    std::filesystem::create_directory_symlink("other", "dir");
}

struct ChangeCase {
    const char* what;
    std::vector<std::string> arguments;
    void (*change)();
    int status;
    std::string out;
    std::string errors;
    // What the folders hold afterwards, one "folder: listing" line each.
    std::string folders;
};

const ChangeCase kCases[] = {
    {"swapped for a faulty file under its name",
     {"to-legal", "dir/A.LOT"},
     swapForFaulty,
     1,
     "",
     kChanged,
     "dir: A.LOT\nother: A.LOT\n"},
    {"grown by another writer",
     {"to-legal", "dir/A.LOT"},
     append,
     1,
     "",
     kChanged,
     "dir: A.LOT\nother: A.LOT\n"},
    {"cut in the middle of a line",
     {"to-legal", "dir/A.LOT"},
     cutMidLine,
     1,
     "",
     kChanged,
     "dir: A.LOT\nother: A.LOT\n"},
    {"cut while convert reads it",
     {"convert", "dir/A.LOT"},
     cutMidLine,
     1,
     "",
     kChanged,
     "dir: A.LOT\nother: A.LOT\n"},
    {"cut while verified",
     {"verify", "dir/A.LOT"},
     cutMidLine,
     1,
     "",
     kChanged,
     "dir: A.LOT\nother: A.LOT\n"},
    // split checks the file on the read it cuts it from, and puts no part in place until the end.
    {"grown while split",
     {"split", "--max", "8", "dir/A.LOT"},
     append,
     1,
     "",
     kChanged,
     "dir: A.LOT\nother: A.LOT\n"},
    {"swapped for a faulty file while split",
     {"split", "--max", "8", "dir/A.LOT"},
     swapForFaulty,
     1,
     "",
     kChanged,
     "dir: A.LOT\nother: A.LOT\n"},
    {"cut while split without its check",
     {"split", "--force", "--max", "8", "dir/A.LOT"},
     cutMidLine,
     1,
     "",
     kChanged,
     "dir: A.LOT\nother: A.LOT\n"},
    // The file read is the one in the folder opened first; its output goes beside it there.
    {"its folder swapped for a link",
     {"to-legal", "dir/A.LOT"},
     swapFolder,
     0,
     "dir/A.LOT.ASC\n",
     "",
     "moved: A.LOT A.LOT.ASC\nother: A.LOT\n"},
    {"its folder swapped while convert reads it",
     {"convert", "dir/A.LOT"},
     swapFolder,
     0,
     "dir/A.LOT.ASC\n",
     "",
     "moved: A.LOT A.LOT.ASC\nother: A.LOT\n"},
};

std::string listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string line = folder + ":";
    for (const std::string& name : names) line += " " + name;
    return line + "\n";
}

TEST(SourceChange, AFileChangedWhileReadIsRefusedAndNothingIsPutInPlace) {
    for (const ChangeCase& c : kCases) {
        TemporaryFolder folder;
        std::filesystem::create_directory("dir");
        std::filesystem::create_directory("other");
        writeFile("dir/A.LOT", cleanKorval());
        writeFile("other/A.LOT", faultyKorval());
        FailingCalls calls;
        calls.readPiece = 64;
        // Windows refuses to rename over a file or a folder that is open: there the change cannot
        // happen, and the run goes on as on a file nobody touches.
        bool refused = false;
        calls.beforeRead = [&](int read) {
            if (read != 3) return;
            try {
                c.change();
            } catch (const std::filesystem::filesystem_error&) {
                refused = true;
            }
        };
        std::ostringstream out;
        std::ostringstream errors;
        int status = 0;
        {
            runtime::ScopedSystemCalls scoped(calls);
            status = cli::run(c.arguments, out, errors);
        }
        if (refused) {
#ifndef _WIN32
            ADD_FAILURE() << c.what << ": the change could not be made";
#endif
            EXPECT_EQ(errors.str(), "") << c.what;
            EXPECT_EQ(status, 0) << c.what;
            continue;
        }
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(out.str(), c.out) << c.what;
        EXPECT_EQ(errors.str(), c.errors) << c.what;
        const bool folderMoved = std::filesystem::exists("moved");
        EXPECT_EQ(listing(folderMoved ? "moved" : "dir") + listing("other"), c.folders) << c.what;
        if (c.status == 0) {
            EXPECT_EQ(readFile("moved/A.LOT.ASC"), convertedLegal()) << c.what;
        }
        EXPECT_EQ(readFile("other/A.LOT"), faultyKorval()) << c.what;
    }
}

// Each command reads its file once: verify and the conversions, and convert, which takes its
// direction from the first line on the conversion's own read (a LEGAL file: the first buffer, then
// the file from its start by the conversion from LEGAL).
TEST(SourceChange, EveryCommandReadsItsFileOnce) {
    TemporaryFolder folder;
    std::filesystem::create_directory("dir");
    writeFile("dir/A.LOT", cleanKorval());
    writeFile("dir/B.ASC", convertedLegal());
    const struct {
        std::vector<std::string> arguments;
        std::size_t bytes;
    } cases[] = {
        {{"verify", "dir/A.LOT"}, cleanKorval().size()},
        {{"to-legal", "dir/A.LOT"}, cleanKorval().size()},
        {{"convert", "dir/A.LOT"}, cleanKorval().size()},
        {{"to-korval", "dir/B.ASC"}, convertedLegal().size()},
        {{"convert", "dir/B.ASC"}, 2 * convertedLegal().size()},  // a small file is all first buffer
        {{"split", "--max", "8", "dir/A.LOT"}, cleanKorval().size()},
        {{"split", "--max", "8", "--force", "dir/B.ASC"}, convertedLegal().size()},
    };
    for (const auto& c : cases) {
        FailingCalls calls;
        std::ostringstream out;
        std::ostringstream errors;
        {
            runtime::ScopedSystemCalls scoped(calls);
            EXPECT_EQ(cli::run(c.arguments, out, errors), 0) << c.arguments[0] << ": " << errors.str();
        }
        EXPECT_EQ(calls.bytesRead, c.bytes) << c.arguments[0] << " " << c.arguments[1];
    }
}

}  // namespace
}  // namespace vexaro::cli
