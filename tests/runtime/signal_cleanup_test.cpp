#include "runtime/signal_cleanup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "runtime/output_file.h"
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
        for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) ::signal(signalNumber, SIG_DFL);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? Ending{true, WTERMSIG(status)} : Ending{false, WEXITSTATUS(status)};
}

template <int signalNumber>
int convertAndGetSignal() {
    removeTemporaryFilesOnSignals();
    OutputFile first("A.ASC");
    first.write(std::string(3 * OutputFile::kBufferSize, '1'));
    OutputFile second("B.ASC");
    second.write("new\r\n");
    ::raise(signalNumber);
    return 0;  // not reached: the signal ends the child
}

TEST(SignalCleanup, EachSignalRemovesTheTemporaryFilesAndEndsWithItsStatus) {
    const struct {
        int signalNumber;
        int (*body)();
    } cases[] = {{SIGINT, convertAndGetSignal<SIGINT>},
                 {SIGTERM, convertAndGetSignal<SIGTERM>},
                 {SIGHUP, convertAndGetSignal<SIGHUP>}};
    for (const auto& c : cases) {
        TemporaryFolder folder;
        writeFile("A.ASC", "old\r\n");
        const Ending ending = inChild(c.body);
        EXPECT_TRUE(ending.bySignal) << strsignal(c.signalNumber) << ": exited with " << ending.number;
        EXPECT_EQ(ending.number, c.signalNumber) << strsignal(c.signalNumber);
        EXPECT_EQ(listFolder(), "A.ASC\n") << strsignal(c.signalNumber);
        EXPECT_EQ(readFile("A.ASC"), "old\r\n") << strsignal(c.signalNumber);
    }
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

}  // namespace
}  // namespace vexaro::runtime
