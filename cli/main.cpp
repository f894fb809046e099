#include "cli/cli_app.h"
#include "cli/terminal.h"

int main(int argc, char** argv) {
    vexaro::cli::Terminal terminal(argc, argv);
    return vexaro::cli::run(terminal.arguments(), terminal.out(), terminal.errors());
}
