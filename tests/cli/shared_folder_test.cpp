// The real vexaro-cli in folders other users share: one who swaps the folder for a link the moment
// a run opens it, and a run in another PID namespace (a container sharing the folder) that must
// not take a live run's temporary file for a leftover.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/child_process.h"
#include "tests/support/files.h"

namespace vexaro::cli {
namespace {

using testing::Child;
using testing::ChildOptions;
using testing::ChildResult;

const std::string kCli = VEXARO_CLI_PATH;
const std::string kCombination = "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n";
const std::string kLegalLine = "051223314049\r\n";

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

void write(const std::string& name, const std::string& bytes, mode_t mode) {
    std::ofstream(name, std::ios::binary) << bytes;
    ::chmod(name.c_str(), mode);
}

std::string read(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return file ? std::string(std::istreambuf_iterator<char>(file), {}) : "(missing)";
}

mode_t modeOf(const std::string& name) {
    struct stat info {};
    return ::lstat(name.c_str(), &info) == 0 ? info.st_mode & 07777 : 07777;
}

std::string namesIn(const std::string& folder) {
    std::string names;
    std::vector<std::string> sorted;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        sorted.push_back(entry.path().filename());
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& name : sorted) names += name + "\n";
    return names;
}

// Root converts d/A.LOT in a folder another user may change. That user renames d and puts a link
// to root's private folder in its place the moment the run first opens d itself, which is when a
// run that looks the folder up again by path would next go there.
TEST(SharedFolder, AFolderSwappedOnceTheRunOpensItSendsNothingToTheFolderPutInItsPlace) {
    testing::TemporaryFolder root;
    std::filesystem::create_directory("d");
    std::filesystem::create_directory("private");
    write("d/A.LOT", repeated(kCombination, 50), 0644);
    write("d/A.LOT.ASC", "old\r\n", 0666);
    write("private/A.LOT.ASC", "root's own\r\n", 0600);

    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, "d", IN_OPEN), 0);
    // The run shares this thread's CPU at the lowest priority: it cannot get far past the open.
    const testing::PinnedToOneCpu pinned;
    ChildOptions options;
    options.sharedCpu = pinned.cpu();
    Child child(kCli, {"to-legal", "--", "d/A.LOT"}, options);
    bool swapped = false;
    alignas(inotify_event) char buffer[4096];
    while (!swapped) {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, 5000) <= 0) break;
        const ssize_t got = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < got && !swapped;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if ((event->mask & IN_ISDIR) == 0 || event->len > 0) continue;  // a file in d, not d itself
            std::filesystem::rename("d", "d.old");
            std::filesystem::create_directory_symlink("private", "d");
            swapped = true;
        }
    }
    ::close(watch);
    const ChildResult result = child.finish();
    ASSERT_TRUE(swapped) << "the run never opened its folder";
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(namesIn("private"), "A.LOT.ASC\n");
    EXPECT_EQ(read("private/A.LOT.ASC"), "root's own\r\n");
    EXPECT_EQ(modeOf("private/A.LOT.ASC"), 0600u);
    EXPECT_EQ(namesIn("d.old"), "A.LOT\nA.LOT.ASC\n");
    EXPECT_EQ(read("d.old/A.LOT.ASC"), repeated(kLegalLine, 50));
    EXPECT_EQ(modeOf("d.old/A.LOT.ASC"), 0666u);
}

// A run in the host is paused while it writes; a run of the same conversion in a PID namespace of
// its own, where the first run's process id means nothing, must leave its temporary file alone.
TEST(SharedFolder, ARunInAnotherPidNamespaceLeavesALiveRunsTemporaryFileAlone) {
    if (!testing::runningAsRoot()) GTEST_SKIP() << "a PID namespace of its own needs root (unshare --pid)";
    if (testing::runChild("/usr/bin/unshare", {"--pid", "--fork", "/bin/true"}).exitStatus != 0)
        GTEST_SKIP() << "this machine makes no PID namespaces";
    testing::TemporaryFolder folder;
    constexpr std::size_t kCombinations = 500'000;
    write("A.LOT", repeated(kCombination, kCombinations), 0644);
    write("A.LOT.ASC", "old\r\n", 0644);
    const testing::PinnedToOneCpu pinned;
    ChildOptions slowed;
    slowed.sharedCpu = pinned.cpu();
    Child host(kCli, {"to-legal", "--", "A.LOT"}, slowed);
    bool paused = false;
    for (int look = 0; look < 20000 && !paused; ++look) {
        for (const auto& entry : std::filesystem::directory_iterator("."))
            if (entry.path().filename().string().rfind(".vexaro-", 0) == 0)
                paused = ::kill(host.pid(), SIGSTOP) == 0;
        if (!paused) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ASSERT_TRUE(paused) << "no temporary file showed";
    const ChildResult contained =
        testing::runChild("/usr/bin/unshare", {"--pid", "--fork", kCli, "to-legal", "--", "A.LOT"});
    ::kill(host.pid(), SIGCONT);
    const ChildResult first = host.finish();
    EXPECT_EQ(contained.errors, "");
    EXPECT_EQ(contained.exitStatus, 0);
    EXPECT_EQ(first.errors, "");
    EXPECT_EQ(first.exitStatus, 0);
    EXPECT_EQ(namesIn("."), "A.LOT\nA.LOT.ASC\n");
    EXPECT_EQ(read("A.LOT.ASC"), repeated(kLegalLine, kCombinations));
}

}  // namespace
}  // namespace vexaro::cli
