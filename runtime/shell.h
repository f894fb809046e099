// The shell layer: asks the desktop to open a document or a web address. The entry that does the
// work is bound the first time it is needed and kept until the program ends.
#pragma once

#include <functional>

namespace vexaro::runtime {

#ifdef _WIN32
#define VEXARO_SHELL_CALL __stdcall
#else
#define VEXARO_SHELL_CALL
#endif

// Shaped like the shell's ShellExecute: owner window, operation, file, parameters and working folder
// (UTF-8 texts or null), show-window code. Returns a value above 32 on success, else the shell's
// code of what went wrong (0 where the system gives none).
using ShellExecuteEntry = void*(VEXARO_SHELL_CALL*)(void* window, const char* operation, const char* file,
                                                    const char* parameters, const char* directory,
                                                    int showCommand);

// Finds the system's entry (runtime/platform/*_shell.cpp): on Windows ShellExecuteW of
// "shell32.dll", looked up by name, behind an entry that hands it the texts in UTF-16; elsewhere an
// entry that hands the file to the desktop's opener. Throws Failure when the library or the entry
// cannot be found.
ShellExecuteEntry bindSystemShell();

class ShellLayer {
  public:
    using Binder = std::function<ShellExecuteEntry()>;

    explicit ShellLayer(Binder binder = bindSystemShell) : binder_(std::move(binder)) {}

    // Calls the entry, binding it first if this is the first call. A failed binding throws
    // Failure and leaves the slot empty, so that the next call tries again.
    void* execute(void* window, const char* operation, const char* file, const char* parameters,
                  const char* directory, int showCommand);

    bool isBound() const { return entry_ != nullptr; }

  private:
    Binder binder_;
    ShellExecuteEntry entry_ = nullptr;
};

}  // namespace vexaro::runtime
