// Runs a program in a child process the way the fault tests need it: as the user nobody, under a
// file size limit, in a given folder, with its standard output and error captured.
#pragma once

#include <sched.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace vexaro::testing {

struct ChildOptions {
    std::string folder = ".";      // the child's current folder
    bool asNobody = false;         // drop to uid and gid 65534 (only when running as root)
    long long fileSizeLimit = -1;  // RLIMIT_FSIZE in bytes; -1 leaves it alone
    // Run on this CPU at the lowest priority (-1: anywhere, as usual). A parent busy on the same CPU
    // then gets nearly all of it, so the child moves on only a little between two looks at it.
    int sharedCpu = -1;
    // Runs in the parent with the child's pid before the child starts the program.
    std::function<void(pid_t)> beforeStart;
};

struct ChildResult {
    int exitStatus = -1;  // -1 unless the child exited
    int signal = 0;       // the signal that ended it, or 0
    std::string out;
    std::string errors;
};

// A started child; finish() waits for it and collects what it printed.
class Child {
  public:
    Child(const std::string& program, const std::vector<std::string>& arguments, const ChildOptions& options);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    pid_t pid() const { return pid_; }
    ChildResult finish();

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    int errors_ = -1;
};

ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                     const ChildOptions& options = {});

bool runningAsRoot();

// Keeps this thread on the CPU it runs on for the object's lifetime, for a child to share it.
class PinnedToOneCpu {
  public:
    PinnedToOneCpu();
    ~PinnedToOneCpu();
    PinnedToOneCpu(const PinnedToOneCpu&) = delete;
    PinnedToOneCpu& operator=(const PinnedToOneCpu&) = delete;
    int cpu() const { return cpu_; }

  private:
    int cpu_ = -1;
    cpu_set_t previous_;
};

}  // namespace vexaro::testing
