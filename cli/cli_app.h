// vexaro-cli: the window's operations for batch work, on the same engine.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vexaro::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Runs the tool on its arguments (without the program name); returns the exit status.
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

}  // namespace vexaro::cli
