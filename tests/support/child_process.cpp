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
        if (::poll(fds, 2, -1) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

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
    if (cpu >= 0 && ::sched_setaffinity(0, sizeof only, &only) == 0) cpu_ = cpu;
}

PinnedToOneCpu::~PinnedToOneCpu() {
    if (cpu_ >= 0) ::sched_setaffinity(0, sizeof previous_, &previous_);
}

Child::Child(const std::string& program, const std::vector<std::string>& arguments,
             const ChildOptions& options) {
    int outPipe[2], errorPipe[2], startPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errorPipe, O_CLOEXEC) != 0 ||
        ::pipe2(startPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // The child: wait for the parent's go, then become the program.
        ::close(startPipe[1]);
        char go = 0;
        if (::read(startPipe[0], &go, 1) != 1) ::_exit(121);
        ::dup2(outPipe[1], STDOUT_FILENO);
        ::dup2(errorPipe[1], STDERR_FILENO);
        for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) ::signal(signalNumber, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (::chdir(options.folder.c_str()) != 0) ::_exit(122);
        if (options.fileSizeLimit >= 0) {
            const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                               static_cast<rlim_t>(options.fileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(123);
        }
        if (options.sharedCpu >= 0) {
            cpu_set_t only;
            CPU_ZERO(&only);
            CPU_SET(options.sharedCpu, &only);
            if (::sched_setaffinity(0, sizeof only, &only) != 0 || ::setpriority(PRIO_PROCESS, 0, 19) != 0)
                ::_exit(126);
        }
        if (options.asNobody && ::geteuid() == 0) {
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
    if (options.beforeStart) options.beforeStart(pid_);
    const char go = 1;
    const bool started = ::write(startPipe[1], &go, 1) == 1;
    ::close(startPipe[1]);
    if (!started) throw std::runtime_error("could not start the child");
}

Child::~Child() {
    if (pid_ > 0) finish();
}

ChildResult Child::finish() {
    ChildResult result;
    if (pid_ <= 0) return result;
    drain(out_, errors_, result.out, result.errors);
    ::close(out_);
    ::close(errors_);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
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
