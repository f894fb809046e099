// Runs a program in a child process the way the fault tests need it: as the user nobody, under a
// file size limit, in a given folder, with its standard output and error captured.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace vexaro::testing {

struct ChildOptions {
    std::string folder = ".";      // the child's current folder
    bool asNobody = false;         // drop to uid and gid 65534 (only when running as root)
    long long fileSizeLimit = -1;  // RLIMIT_FSIZE in bytes; -1 leaves it alone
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

}  // namespace vexaro::testing
