// Child processes for tests on POSIX systems.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/files.h"

// Starts test programs with posix_spawn, waits for each to end and hands back its exit status.
// Both runProgram overloads go through spawn, which lists the child's redirections as file
// actions, starts it with this process's environment and then waits. runAsNobody forks instead,
// because it runs a function of the test itself, not a program. On either path -1 stands for a
// child that could not be started or did not exit normally.
extern char** environ;

namespace vexaro::testing {

namespace {

// input: null leaves the child this process's standard input.
int spawn(const std::string& program, const std::vector<std::string>& arguments, const std::string& outName,
          const std::string& errorName, const ChildInput* input) {
    // These pointers borrow the strings of program and arguments, which outlive the call.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Stays -1 when no pipe is made, so the close after the start is skipped.
    int pipeEnds[2] = {-1, -1};
    if (input != nullptr && !input->fileName.empty()) {
        posix_spawn_file_actions_addopen(&actions, 0, input->fileName.c_str(), O_RDONLY, 0);
    } else if (input != nullptr) {
        // A few bytes, which the pipe holds before the child starts: none is written to a child gone.
        if (::pipe(pipeEnds) != 0) return -1;
        const bool written = ::write(pipeEnds[1], input->pipedBytes.data(), input->pipedBytes.size()) ==
                             static_cast<ssize_t>(input->pipedBytes.size());
        ::close(pipeEnds[1]);
        if (!written) {
            ::close(pipeEnds[0]);
            return -1;
        }
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    }
    posix_spawn_file_actions_addopen(&actions, 1, outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errorName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copy of the reading end by now.
    if (pipeEnds[0] >= 0) ::close(pipeEnds[0]);
    if (started != 0) return -1;
    int status = 0;
    // A child ended by a signal has no exit status and counts as -1.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& outName, const std::string& errorName) {
    return spawn(program, arguments, outName, errorName, nullptr);
}

int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& outName, const std::string& errorName, const ChildInput& input) {
    return spawn(program, arguments, outName, errorName, &input);
}

int runAsNobody(const std::function<int()>& body) {
    if (::geteuid() != 0) return body();
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group goes first: once setuid has given up root, setgid would be refused. Status 120
        // marks a child that could not change user, and _exit skips the exit handlers inherited
        // from the test process.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(120);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace vexaro::testing
