// Child processes for tests on POSIX systems.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/files.h"

// POSIX leaves it to the program to declare this; passed to posix_spawn, it gives the child the
// test's own environment.
extern char** environ;

namespace vexaro::testing {

int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& outName, const std::string& errorName) {
    // The pointers borrow the caller's strings, so they hold only while `program` and `arguments`
    // live, which covers the spawn.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errorName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    // A child ended by a signal has no exit status and gives -1, the same as one that never
    // started.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

int runAsNobody(const std::function<int()>& body) {
    if (::geteuid() != 0) return body();
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group goes first: once setuid has given up root, setgid would be refused. _exit
        // leaves the stdio buffers copied from the parent unflushed, so their text is not written
        // twice.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(120);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace vexaro::testing
