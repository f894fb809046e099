/*
 * Runs a shell request through the entry held in entry_, fetching it from binder_ on demand; an
 * empty binder and one that returns null end in the same Failure.
 */
#include "runtime/shell.h"

#include "runtime/failure.h"

namespace vexaro::runtime {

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
