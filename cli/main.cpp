#include "cli/cli_app.h"
#include "cli/terminal.h"
#include "cli/windows_command_line.h"
#include "runtime/signal_cleanup.h"

int main(int argc, char** argv) {
    vexaro::cli::Terminal terminal(argc, argv);
    // Ctrl+C, kill or a closed terminal during a conversion leave no temporary file behind.
    vexaro::runtime::removeTemporaryFilesOnSignals();
    // A pattern that matches nothing stops the run before any file is touched: a mistyped pattern
    // never leaves half of the work done.
    for (const std::string& pattern : terminal.unmatchedPatterns())
        terminal.errors() << "vexaro-cli: " << vexaro::cli::noMatchMessage(pattern) << '\n';
    if (!terminal.unmatchedPatterns().empty()) return vexaro::cli::kExitFailure;
    return vexaro::cli::run(terminal.arguments(), terminal.out(), terminal.errors());
}
