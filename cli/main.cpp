#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "runtime/signal_cleanup.h"

int main(int argc, char** argv) {
    // A file size limit then fails the write with a message instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // Ctrl+C, kill or a closed terminal during a conversion leave no temporary file behind.
    vexaro::runtime::removeTemporaryFilesOnSignals();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int status = vexaro::cli::run(arguments, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
