// vexaro-cli's arguments and streams on POSIX systems: argv and the standard streams, as they are.
#include <csignal>
#include <iostream>

#include "cli/terminal.h"

namespace vexaro::cli {

struct Terminal::Streams {};

Terminal::Terminal(int argc, char** argv) : arguments_(argv + 1, argv + argc) {
    // A file size limit then fails the write with a message instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
    std::ios::sync_with_stdio(false);
}

Terminal::~Terminal() {
    std::cout.flush();
}

std::ostream& Terminal::out() {
    return std::cout;
}

std::ostream& Terminal::errors() {
    return std::cerr;
}

bool Terminal::hasConsoleOfItsOwn() const {
    return false;
}

void Terminal::waitForKey() {}

}  // namespace vexaro::cli
