// vexaro-cli check: the strict check of combination files.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vexaro::cli {

struct Arguments;
struct Streams;

// Its help, the kinds of faults and warnings from the check's one table included.
std::string checkUsage();

// Runs "check" on its arguments (after the word check); returns the exit status.
int runCheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);
// The same on arguments read by the table of commands.
int runCheckCommand(const Arguments& arguments, Streams& streams);

}  // namespace vexaro::cli
