// vexaro-cli with 10,000 files (kOperations) in one invocation: in this process through cli::run, and as the
// real program. Descriptors are capped so low that one left open per file would make the run fail, and memory
// must not grow with the number of files.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "runtime/system_calls.h"
#include "tests/load/load_support.h"
#include "tests/support/files.h"

namespace vexaro::load {
namespace {

using vexaro::testing::readFile;
using vexaro::testing::writeFile;

constexpr int kFiles = kOperations;
// The argument list itself is held a few times over (argv, the list of arguments, the list of
// files): about 1 MiB for 10,000 names. The slack is for that, not for anything kept per file.
constexpr std::uint64_t kMemorySlack = 4u << 20;
// Enough for the program's own descriptors and the two a conversion holds, far from one per file.
constexpr rlim_t kDescriptorCap = 24;

const std::string kKorval = "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n";
const std::string kLegal = "031119273845\r\n";
const std::string kWarning =
    "El nombre de los archivos con formato LEGAL y convertidos al formato propio del programa KORVAL, "
    "deberán tener como máximo 8 letras para el nombre y 3 para la extensión, que únicamente podrá ser .LOT"
    "\n\n"
    "En caso de que estos requisitos no se cumplan, deberá renombrar a mano el nombre de los ficheros "
    "resultantes para que puedan ser abiertos por el programa KORVAL.\n";

// Half KORVAL, half LEGAL files, every 100th one ending inside a combination; their names.
std::vector<std::string> writeFiles(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        char name[32];
        const bool legal = i % 2 == 1;
        std::snprintf(name, sizeof name, legal ? "L%05d.ASC" : "K%05d.LOT", i);
        writeFile(name, legal ? kLegal : i % 100 == 0 ? kKorval + "01\r\n" : kKorval);
        names.push_back(name);
    }
    return names;
}

TEST(CliLoad, ThousandsOfFilesInOneRunOfCliRun) {
    QuickFolder folder;
    std::vector<std::string> arguments = writeFiles(kFiles);
    arguments.insert(arguments.begin(), "convert");
    // Past the check's refusal, so that the cut files fail in the conversion itself.
    arguments.push_back("--force");
    QuickSyncCalls calls;
    runtime::ScopedSystemCalls installed(calls);

    const std::size_t descriptors = openDescriptors();
    const std::uint64_t memory = residentBytes();
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &previous), 0);
    rlimit capped = previous;
    capped.rlim_cur = descriptors + kDescriptorCap;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &capped), 0);
    std::ostringstream out;
    std::ostringstream errors;
    const int status = cli::run(arguments, out, errors);
    ::setrlimit(RLIMIT_NOFILE, &previous);
    const std::uint64_t memoryAfter = residentBytes();

    EXPECT_EQ(status, cli::kExitFailure);
    EXPECT_EQ(openDescriptors(), descriptors);
    std::string expectedOut;
    std::string expectedErrors;
    for (int i = 0; i < kFiles; ++i) {
        const std::string& name = arguments[static_cast<std::size_t>(i) + 1];
        if (i % 100 == 0) {
            expectedErrors += "vexaro-cli: El archivo «" + name +
                              "» termina a mitad de una combinación: la última solo tiene 1 número de los 6. "
                              "No se ha escrito ningún archivo.\n";
        } else {
            expectedOut += name + (i % 2 == 1 ? ".LOT\n" : ".ASC\n");
        }
        // The naming warning, once, at the first LEGAL file.
        if (i == 1) expectedErrors += kWarning;
    }
    EXPECT_EQ(out.str(), expectedOut);
    EXPECT_EQ(errors.str(), expectedErrors);
    EXPECT_EQ(readFile(arguments[kFiles - 1] + ".ASC"), kLegal);
    EXPECT_EQ(readFile(arguments[kFiles] + ".LOT"), kKorval);
    std::printf(
        "[ figures  ] %d files: %zu descriptors before and after (cap %zu), resident memory %.2f MiB -> %.2f "
        "MiB\n",
        kFiles, descriptors, static_cast<std::size_t>(capped.rlim_cur),
        static_cast<double>(memory) / 1048576.0, static_cast<double>(memoryAfter) / 1048576.0);
    if (!kMemoryGrowsByDesign) {
        EXPECT_LE(memoryAfter, memory + kMemorySlack);
    }
}

struct ProgramRun {
    int status = -1;
    long peakKiB = 0;  // the child's peak resident memory
};

// Runs the real vexaro-cli with the arguments, its descriptors capped and its output thrown away.
ProgramRun runProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string program = VEXARO_CLI_PATH;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit cap{kDescriptorCap, kDescriptorCap};
        const int null = ::open("/dev/null", O_WRONLY);
        if (null < 0 || ::dup2(null, 1) < 0 || ::dup2(null, 2) < 0 || ::setrlimit(RLIMIT_NOFILE, &cap) != 0)
            ::_exit(120);
        ::execv(argv[0], argv.data());
        ::_exit(121);
    }
    ProgramRun run;
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKiB = usage.ru_maxrss;
    return run;
}

TEST(CliLoad, ThousandsOfFilesInOneRunOfTheProgram) {
    QuickFolder folder;
    std::vector<std::string> arguments = writeFiles(kFiles);
    arguments.insert(arguments.begin(), "convert");
    const std::vector<std::string> few(arguments.begin(), arguments.begin() + 11);

    const std::vector<std::string> verifyAll = [&] {
        std::vector<std::string> list = arguments;
        list.front() = "verify";
        return list;
    }();
    arguments.push_back("--force");
    const ProgramRun small = runProgram(few);
    const ProgramRun large = runProgram(arguments);
    const ProgramRun verified = runProgram(verifyAll);
    const std::string converted = readFile(arguments[kFiles - 1] + ".ASC");

    EXPECT_EQ(small.status, 1);  // K00000.LOT ends inside a combination
    EXPECT_EQ(large.status, 1);
    EXPECT_EQ(verified.status, 1);  // the cut files have a fault
    EXPECT_EQ(converted, kLegal);
    std::printf(
        "[ figures  ] vexaro-cli convert, descriptors capped at %d: peak memory %ld KiB for 10 files, "
        "%ld KiB for %d files; verify of %d files: %ld KiB\n",
        static_cast<int>(kDescriptorCap), small.peakKiB, large.peakKiB, kFiles, kFiles, verified.peakKiB);
    if (!kMemoryGrowsByDesign) {
        EXPECT_LE(large.peakKiB, small.peakKiB + static_cast<long>(kMemorySlack / 1024));
    }
}

}  // namespace
}  // namespace vexaro::load
