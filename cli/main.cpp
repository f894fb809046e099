#include "cli/cli_app.h"
#include "cli/terminal.h"
#include "runtime/signal_cleanup.h"

int main(int argc, char** argv) {
    vexaro::cli::Terminal terminal(argc, argv);
    // Ctrl+C, kill or a closed terminal during a conversion leave no temporary file behind.
    vexaro::runtime::removeTemporaryFilesOnSignals();
    return vexaro::cli::run(terminal.arguments(), terminal.out(), terminal.errors());
}
