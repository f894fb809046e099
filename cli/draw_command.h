// vexaro-cli draw and stats: a file against a draw, and a file's statistics.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vexaro::cli {

// Runs "draw" or "stats" on its arguments (after the word); returns the exit status.
int runDraw(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);
int runStats(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

}  // namespace vexaro::cli
