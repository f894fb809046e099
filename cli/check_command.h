// vexaro-cli check: the strict check of combination files.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vexaro::cli {

// Runs "check" on its arguments (after the word check); returns the exit status.
int runCheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

}  // namespace vexaro::cli
