/*
 * Runs a program as a child process in a chosen folder, with optional limits, CPU and user, and
 * collects its output and how it ended. The constructor forks and holds the child at a start pipe
 * until the parent's beforeStart hook has run; the child then applies the options and becomes the
 * program. finish() reads both output pipes to their end before it collects the child, and the
 * destructor does the same if nobody has. A child that fails before the program runs exits with a
 * status from 121 to 126, one for each kind of step.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace vexaro::testing {

namespace {

constexpr uid_t kNobody = 65534;

// Reads both pipes to their end together, so that neither can fill up and stall the child.
void drain(int out, int errors, std::string& outText, std::string& errorText) {
    pollfd fds[2] = {{out, POLLIN, 0}, {errors, POLLIN, 0}};
    std::string* texts[2] = {&outText, &errorText};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        // A signal can interrupt poll; nothing has been read then, so it is simply asked again.
        if (::poll(fds, 2, -1) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                // End of file or a real error. poll skips negative descriptors, so the other pipe
                // is still read to its end.
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

// The user nobody must be able to reach the program it runs. A checkout under /root (mode 0700) is
// not, so such a program is run from a copy in a folder of its own under the temporary folder,
// made once and removed when the tests end.
class CopiesForNobody {
  public:
    ~CopiesForNobody() {
        // A destructor must not throw, so a folder that cannot be removed is left behind silently.
        std::error_code ignored;
        for (const auto& [program, copy] : copies_) std::filesystem::remove_all(copy.parent_path(), ignored);
    }
    std::string reachable(const std::string& program) {
        if (::access(program.c_str(), X_OK) == 0 && everyFolderIsSearchable(program)) return program;
        auto found = copies_.find(program);
        if (found != copies_.end()) return found->second.string();
        // mkdtemp replaces the six X in place, so afterwards this string holds the real name.
        std::string folder = (std::filesystem::temp_directory_path() / "vexaro-nobody-XXXXXX").string();
        if (!::mkdtemp(folder.data())) throw std::runtime_error("mkdtemp failed");
        const std::filesystem::path copy =
            std::filesystem::path(folder) / std::filesystem::path(program).filename();
        std::filesystem::copy_file(program, copy);
        namespace fs = std::filesystem;
        // mkdtemp makes the folder with mode 0700, which would shut nobody out again; this opens
        // it to 0755.
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        copies_.emplace(program, copy);
        return copy.string();
    }

  private:
    static bool everyFolderIsSearchable(const std::string& program) {
        std::filesystem::path folder = std::filesystem::absolute(program).parent_path();
        // Reaching a file takes search permission on every folder above it. For /root/build/tool
        // the walk passes /root/build and stops at /root if that has mode 0700.
        for (;; folder = folder.parent_path()) {
            std::error_code error;
            const auto permissions = std::filesystem::status(folder, error).permissions();
            if (error || (permissions & std::filesystem::perms::others_exec) == std::filesystem::perms::none)
                return false;
            if (folder == folder.root_path()) return true;
        }
    }
    std::map<std::string, std::filesystem::path> copies_;
};

// Destroyed when the test program exits. The forked child leaves through execv or _exit, which run
// no destructors, so it cannot delete the copies under its parent.
CopiesForNobody copiesForNobody;

}  // namespace

bool runningAsRoot() {
    return ::geteuid() == 0;
}

PinnedToOneCpu::PinnedToOneCpu() {
    CPU_ZERO(&previous_);
    if (::sched_getaffinity(0, sizeof previous_, &previous_) != 0) return;
    const int cpu = ::sched_getcpu();
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(cpu, &only);
    // Set only once the pinning has worked, so that the destructor restores the old CPU set only
    // if it was changed.
    if (cpu >= 0 && ::sched_setaffinity(0, sizeof only, &only) == 0) cpu_ = cpu;
}

PinnedToOneCpu::~PinnedToOneCpu() {
    if (cpu_ >= 0) ::sched_setaffinity(0, sizeof previous_, &previous_);
}

Child::Child(const std::string& program, const std::vector<std::string>& arguments,
             const ChildOptions& options) {
    int outPipe[2], errorPipe[2], startPipe[2];
    // With O_CLOEXEC the program inherits no spare pipe ends. The dup2 copies made in the child
    // lose the flag, so its standard output and errors stay open.
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errorPipe, O_CLOEXEC) != 0 ||
        ::pipe2(startPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // Only root can change user, so for anyone else the option has no effect.
    const bool dropToNobody = options.asNobody && ::geteuid() == 0;
    std::vector<std::string> argv = {dropToNobody ? copiesForNobody.reachable(program) : program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    // The pointers lead into the strings of argv, which must not change from here on. execv needs
    // the null at the end.
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // The child: wait for the parent's go, then become the program.
        ::close(startPipe[1]);
        char go = 0;
        // If the parent goes away without sending the byte, read returns 0 and the child gives up.
        // That works only because the child has closed its own copy of the write end.
        if (::read(startPipe[0], &go, 1) != 1) ::_exit(121);
        ::dup2(outPipe[1], STDOUT_FILENO);
        ::dup2(errorPipe[1], STDERR_FILENO);
        // Ignored signals stay ignored across execv, and so does the signal mask cleared below;
        // the program must not inherit either from the test runner.
        for (const int signalNumber :
             {SIGINT, SIGTERM, SIGHUP, SIGXFSZ, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE})
            ::signal(signalNumber, SIG_DFL);
        const rlimit noCore{0, 0};  // SIGQUIT and the like leave no core file in the folder
        ::setrlimit(RLIMIT_CORE, &noCore);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // execv comes later, so a relative program path is looked up from this folder.
        if (::chdir(options.folder.c_str()) != 0) ::_exit(122);
        // A negative value means no limit, while 0 is a real one. SIGXFSZ is back at its default,
        // so a write past the limit ends a program that does not handle it.
        if (options.fileSizeLimit >= 0) {
            const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                               static_cast<rlim_t>(options.fileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(123);
        }
        // Niceness 19 is the lowest priority, so another process on the same CPU goes first.
        if (options.sharedCpu >= 0) {
            cpu_set_t only;
            CPU_ZERO(&only);
            CPU_SET(options.sharedCpu, &only);
            if (::sched_setaffinity(0, sizeof only, &only) != 0 || ::setpriority(PRIO_PROCESS, 0, 19) != 0)
                ::_exit(126);
        }
        if (dropToNobody) {
            // The user changes last: after setuid the process is no longer root and could not drop
            // its groups. The folder and the limits are set before this for the same reason.
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(124);
        }
        ::execv(pointers[0], pointers.data());
        ::_exit(125);
    }
    ::close(outPipe[1]);
    ::close(errorPipe[1]);
    ::close(startPipe[0]);
    out_ = outPipe[0];
    errors_ = errorPipe[0];
    // The child is still waiting at the start pipe, so the hook can act on its process id before
    // the program runs.
    if (options.beforeStart) options.beforeStart(pid_);
    const char go = 1;
    const bool started = ::write(startPipe[1], &go, 1) == 1;
    ::close(startPipe[1]);
    if (!started) throw std::runtime_error("could not start the child");
}

// A child still running is waited for, not killed, so this blocks until it ends.
Child::~Child() {
    if (pid_ > 0) finish();
}

ChildResult Child::finish() {
    ChildResult result;
    if (pid_ <= 0) return result;
    // Must come before waitpid: a child blocked on a full pipe would never end.
    drain(out_, errors_, result.out, result.errors);
    ::close(out_);
    ::close(errors_);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Marks the child as collected. A second finish() returns an empty result, and the destructor
    // does not wait for an id the system may have given to another process.
    pid_ = -1;
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                     const ChildOptions& options) {
    return Child(program, arguments, options).finish();
}

}  // namespace vexaro::testing
