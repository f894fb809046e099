// vexaro-cli fix and vexaro-cli import: the corrected copy of a combination file, and loose text
// saved as LEGAL.
#pragma once

#include <string>

namespace vexaro::cli {

struct Arguments;
struct Streams;

std::string fixUsage();
std::string importUsage();
// Each runs its command on the arguments read by its row of the table of commands; returns the
// exit status.
int runFix(const Arguments& arguments, Streams& streams);
int runImport(const Arguments& arguments, Streams& streams);

}  // namespace vexaro::cli
