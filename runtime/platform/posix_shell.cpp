// The shell layer's entry on POSIX: the desktop's opener (xdg-open), started without a shell.
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/shell.h"

extern char** environ;

namespace vexaro::runtime {

namespace {

#ifdef __APPLE__
constexpr const char* kOpener = "open";
#else
constexpr const char* kOpener = "xdg-open";
#endif

// The program's full name, found in the folders of PATH as a shell would find it; empty when no
// folder holds it. The search runs before the fork, where it may allocate.
std::string findOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr && *path != '\0' ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t end = folders.find(':');
        const std::string_view folder = folders.substr(0, end);
        std::string candidate = folder.empty() ? std::string(".") : std::string(folder);
        candidate.append("/").append(program);
        struct stat found {};
        if (stat(candidate.c_str(), &found) == 0 && S_ISREG(found.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string_view::npos) return {};
        folders.remove_prefix(end + 1);
    }
}

// Hands the file to the desktop's opener as one argument: no shell reads it, so no character of
// the address can become a command. The opener may run as long as the browser it starts, so it
// runs as a grandchild: the child in between starts it and ends at once and is waited for here,
// and the opener, left to the system, is collected by it when it ends. No finished opener stays
// behind as a defunct process. Between the forks and the exec only async-signal-safe calls run.
void* VEXARO_SHELL_CALL openWithDesktop(void* /*window*/, const char* /*operation*/, const char* file,
                                        const char* /*parameters*/, const char* /*directory*/,
                                        int /*showCommand*/) {
    if (file == nullptr) return nullptr;
    const std::string opener = findOnPath(kOpener);
    if (opener.empty()) return nullptr;
    char* const argv[] = {const_cast<char*>(kOpener), const_cast<char*>(file), nullptr};
    const pid_t middle = fork();
    if (middle < 0) return nullptr;
    if (middle == 0) {
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            execve(opener.c_str(), argv, environ);
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(middle, &status, 0) < 0) {
        if (errno != EINTR) return nullptr;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return nullptr;
    // Above 32, as ShellExecuteA answers a success.
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(42));  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

ShellExecuteEntry bindSystemShell() {
    return &openWithDesktop;
}

}  // namespace vexaro::runtime
