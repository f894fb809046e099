#include "runtime/shell.h"

#include "runtime/failure.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cstdint>
#include <vector>

extern char** environ;
#endif

namespace vexaro::runtime {

namespace {

#ifndef _WIN32

#ifdef __APPLE__
constexpr const char* kOpener = "open";
#else
constexpr const char* kOpener = "xdg-open";
#endif

// Openers started so far and not yet reaped. The opener may run until the browser it started
// ends, so it is never waited for; finished ones are collected at the next call.
std::vector<pid_t>& runningOpeners() {
    static std::vector<pid_t> openers;
    return openers;
}

void reapFinishedOpeners() {
    std::vector<pid_t>& openers = runningOpeners();
    std::erase_if(openers, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

// Hands the file to the desktop's opener as one argument: no shell reads it, so no character of
// the address can become a command.
void* VEXARO_SHELL_CALL openWithDesktop(void* /*window*/, const char* /*operation*/, const char* file,
                                        const char* /*parameters*/, const char* /*directory*/,
                                        int /*showCommand*/) {
    reapFinishedOpeners();
    if (file == nullptr) return nullptr;
    char* const argv[] = {const_cast<char*>(kOpener), const_cast<char*>(file), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ) != 0) return nullptr;
    runningOpeners().push_back(pid);
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(42));
}

#endif

}  // namespace

ShellExecuteEntry bindSystemShell() {
#ifdef _WIN32
    HMODULE library = LoadLibraryA("shell32.dll");
    if (library == nullptr) throw Failure("No se puede cargar la biblioteca shell32.dll.");
    FARPROC entry = GetProcAddress(library, "ShellExecuteA");
    if (entry == nullptr) throw Failure("La biblioteca shell32.dll no contiene la función ShellExecuteA.");
    // The library stays loaded for the program's life: the entry is kept.
    return reinterpret_cast<ShellExecuteEntry>(reinterpret_cast<void*>(entry));
#else
    return &openWithDesktop;
#endif
}

void* ShellLayer::execute(void* window, const char* operation, const char* file, const char* parameters,
                          const char* directory, int showCommand) {
    if (entry_ == nullptr) {
        ShellExecuteEntry bound = binder_ ? binder_() : nullptr;
        if (bound == nullptr) throw Failure("No se encuentra la función del sistema que abre la página web.");
        entry_ = bound;
    }
    return entry_(window, operation, file, parameters, directory, showCommand);
}

}  // namespace vexaro::runtime
