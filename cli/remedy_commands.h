// vexaro-cli fix and vexaro-cli import: the corrected copy of a combination file, and loose text
// saved as LEGAL.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vexaro::cli {

// Each runs its command on its arguments (after the command's word); returns the exit status.
int runFix(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);
int runImport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

}  // namespace vexaro::cli
