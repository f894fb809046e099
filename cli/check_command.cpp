#include "cli/check_command.h"

#include "cli/cli_app.h"

namespace vexaro::cli {

int runCheck(const std::vector<std::string>&, std::ostream&, std::ostream& errors) {
    errors << "vexaro-cli: check no está disponible todavía.\n";
    return kExitUsage;
}

}  // namespace vexaro::cli
