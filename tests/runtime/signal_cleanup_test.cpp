#include "runtime/signal_cleanup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/output_file.h"
#include "runtime/output_group.h"
#include "runtime/temporary_names.h"
#include "tests/support/files.h"

namespace vexaro::runtime {
namespace {

using testing::listFolder;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

struct Ending {
    bool bySignal;
    int number;  // the signal, or the exit status
};

// Runs `body` in a child with the clean-up installed and tells how the child ended.
Ending inChild(int (*body)()) {
    const pid_t child = ::fork();
    if (child == 0) {
        for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) ::signal(signalNumber, SIG_DFL);
        const rlimit noCore{0, 0};  // SIGQUIT would leave a core file in the folder
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? Ending{true, WTERMSIG(status)} : Ending{false, WEXITSTATUS(status)};
}

int raisedSignal = 0;  // set before the child is made

int convertAndGetSignal() {
    removeTemporaryFilesOnSignals();
    OutputFile first("A.ASC");
    first.write(std::string(3 * OutputFile::kBufferSize, '1'));
    OutputFile second("B.ASC");
    second.write("new\r\n");
    ::raise(raisedSignal);
    return 0;  // not reached: the signal ends the child
}

// Every signal that ends a process by default, and that it may catch.
TEST(SignalCleanup, EachSignalRemovesTheTemporaryFilesAndEndsWithItsStatus) {
    std::vector<int> signals = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,      SIGALRM, SIGPIPE,
                                SIGXCPU, SIGVTALRM, SIGPROF, SIGPWR,  SIGABRT, SIGRTMIN + 3, SIGRTMAX};
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    signals.push_back(SIGSEGV);  // a crash; the sanitizers keep their own handler for it
#endif
    for (const int signalNumber : signals) {
        TemporaryFolder folder;
        writeFile("A.ASC", "old\r\n");
        raisedSignal = signalNumber;
        const Ending ending = inChild(convertAndGetSignal);
        EXPECT_TRUE(ending.bySignal) << strsignal(signalNumber) << ": exited with " << ending.number;
        EXPECT_EQ(ending.number, signalNumber) << strsignal(signalNumber);
        EXPECT_EQ(listFolder(), "A.ASC\n") << strsignal(signalNumber);
        EXPECT_EQ(readFile("A.ASC"), "old\r\n") << strsignal(signalNumber);
    }
}

int writeGroupAndGetSignal() {
    removeTemporaryFilesOnSignals();
    OutputGroup group("A.ASC", nullptr);
    for (const char* target : {"P1.ASC", "P2.ASC", "P3.ASC"}) {
        group.start(target).write("new\r\n");
        group.finish();
    }
    group.start("P4.ASC").write("being written\r\n");
    ::raise(SIGTERM);
    return 0;  // not reached
}

// A signal removes a group's file and the outputs it held, closed and waiting, and the one being
// written.
TEST(SignalCleanup, ASignalRemovesAGroupWithTheOutputsItHolds) {
    TemporaryFolder folder;
    writeFile("A.ASC", "old\r\n");
    const Ending ending = inChild(writeGroupAndGetSignal);
    EXPECT_TRUE(ending.bySignal);
    EXPECT_EQ(ending.number, SIGTERM);
    EXPECT_EQ(listFolder(), "A.ASC\n");
}

TEST(SignalCleanup, ASignalIgnoredAtStartStaysIgnored) {
    TemporaryFolder folder;
    const Ending ending = inChild([] {
        ::signal(SIGHUP, SIG_IGN);  // as nohup starts a program
        removeTemporaryFilesOnSignals();
        OutputFile output("A.ASC");
        output.write("new\r\n");
        ::raise(SIGHUP);
        output.commit();
        return 7;
    });
    EXPECT_FALSE(ending.bySignal);
    EXPECT_EQ(ending.number, 7);
    EXPECT_EQ(listFolder(), "A.ASC\n");
    EXPECT_EQ(readFile("A.ASC"), "new\r\n");
}

TEST(SignalCleanup, AFinishedConversionIsNotTouchedBySignalsAfterIt) {
    TemporaryFolder folder;
    const Ending ending = inChild([] {
        removeTemporaryFilesOnSignals();
        {
            OutputFile output("A.ASC");
            output.write("new\r\n");
            output.commit();
        }
        ::raise(SIGTERM);
        return 0;
    });
    EXPECT_TRUE(ending.bySignal);
    EXPECT_EQ(ending.number, SIGTERM);
    EXPECT_EQ(listFolder(), "A.ASC\n");
    EXPECT_EQ(readFile("A.ASC"), "new\r\n");
}

std::string longTarget;  // set before the child is made

// A folder whose path is about 4,070 bytes: the temporary file's path is longer than 4,096.
TEST(SignalCleanup, ATemporaryFileOfAPathLongerThanTheSystemsLimitIsRemovedToo) {
    TemporaryFolder folder;
    std::string path = std::filesystem::current_path().string();
    const std::string piece(200, 'c');
    while (path.size() + 1 + piece.size() < 4070) {
        path.append(1, '/').append(piece);
        ASSERT_EQ(::mkdir(path.c_str(), 0755), 0) << std::strerror(errno);
    }
    path.append(1, '/');
    path.append(4070 - path.size(), 'd');
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0) << std::strerror(errno);
    longTarget = path + "/A.ASC";
    ASSERT_EQ(path.size(), 4070u);
    const Ending ending = inChild([] {
        removeTemporaryFilesOnSignals();
        OutputFile output(longTarget);
        output.write("new\r\n");
        ::raise(SIGTERM);
        return 0;
    });
    EXPECT_TRUE(ending.bySignal);
    EXPECT_EQ(ending.number, SIGTERM);
    ASSERT_EQ(::chdir(path.c_str()), 0);
    const std::string left = listFolder();
    ASSERT_EQ(::chdir(folder.path().c_str()), 0);
    EXPECT_EQ(left, "");
}

}  // namespace
}  // namespace vexaro::runtime
