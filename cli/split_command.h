// vexaro-cli split: a combination file in parts of at most N combinations.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vexaro::cli {

// Runs "split" on its arguments (after the word split); returns the exit status.
int runSplit(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

}  // namespace vexaro::cli
